/*
 * Counts down a configured number of hours from a start second kept in the key-value defaults. No
 * ticks are added up: each scheduled check works out the elapsed time again from the stored start
 * and the clock, so time spent with the game closed counts too. prepare must come first, because
 * it copies the configuration the other methods read; consume then stores a new start, and stop
 * ends the run and calls the owner.
 */
#include "data/FiniteTimer.h"

#include <algorithm>
#include <cstdio>

#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/platform/UserDefault.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/ProgressTimer.h"
#include "utils/Util.h"

namespace {

const char* const kCheckKey = "check";
const char* const kZero = "00:00:00";

}  // namespace

FiniteTimer* FiniteTimer::create() {
    return stage::makeAutoreleased(new FiniteTimer(), &FiniteTimer::init);
}

void FiniteTimer::prepare(const wwFTConf& conf) {
    _conf = conf;
    _util = Util::sharedInstance();
    _length = _conf.hours * 3600.0f;
    setContentSize(stage::Size());
    // The bar goes first because _addBar takes over the sprite's size, and the label is centred in
    // that size. Without a bar the size stays zero and the label sits at the origin.
    if (_conf.hasBar) _addBar();
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    if (_label) _label->removeFromParent();
    _label = stage::Label::createWithBMFont(_conf.font, kZero);
    _label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(_label);
    start();
}

void FiniteTimer::_addBar() {
    stage::Sprite* sprite = Util::create(_conf.barImage, _conf.barFromFrame);
    if (!sprite) return;
    if (_bar) _bar->removeFromParent();
    _bar = stage::ProgressTimer::create(sprite);
    _bar->setType(stage::ProgressTimer::Type::BAR);
    _bar->setMidpoint(stage::Vec2(0.0f, 0.5f));
    _bar->setAnchorPoint(stage::Vec2(0.0f, 0.5f));
    _bar->setBarChangeRate(stage::Vec2(1.0f, 0.0f));
    stage::Size size = sprite->getContentSize();
    _bar->setPosition(0.0f, size.height / 2);
    _bar->setPercentage(0.0f);
    addChild(_bar);
    setContentSize(size);
}

void FiniteTimer::start() {
    change2Status(kRunning);
    unschedule(kCheckKey);
    // The first check comes a second later; until then the label reads 00:00:00, even if the
    // stored countdown is already over.
    schedule([this](float dt) { check(dt); }, 1.0f, kCheckKey);
}

void FiniteTimer::check(float) {
    int64_t t0 = _read();
    // Nothing consumed yet counts as finished, so the owner is called back in this case too.
    if (t0 == 0) {
        stop();
        return;
    }
    int64_t now = Util::getREALTIME();
    t0 = _startNotAfter(t0, now);
    int64_t elapsed = now - t0;
    // With 2 hours (7200 s) and 1800 s elapsed, f is 0.25, the bar shows 25 and 5400 s remain. A
    // length of zero or less finishes at once instead of dividing by it.
    float f = _length > 0.0f ? std::clamp(static_cast<float>(elapsed) / _length, 0.0f, 1.0f) : 1.0f;
    if (_bar) _bar->setPercentage(f * 100.0f);
    if (f >= 1.0f) {
        stop();
        return;
    }
    int64_t remaining = std::max<int64_t>(0, static_cast<int64_t>(_length) - elapsed);
    if (_label) _label->setString(formatRemaining(remaining));
}

int64_t FiniteTimer::_startNotAfter(int64_t t0, int64_t now) {
    if (t0 > now) {
        // Written back so that later checks count from the corrected start rather than moving it
        // again each second.
        _save(now);
        return now;
    }
    return t0;
}

std::string FiniteTimer::formatRemaining(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    long long h = seconds / 3600;
    long long r = seconds - 3600 * h;
    char text[48];
    // 5400 gives "01:30:00"; 36000 gives "010:00:00", since the leading zero is fixed text.
    std::snprintf(text, sizeof text, "0%lld:%02lld:%02lld", h, r / 60, r % 60);
    return text;
}

void FiniteTimer::consume() {
    // Stored before starting, since check reads the start time back from the defaults.
    _save(Util::getREALTIME());
    start();
}

void FiniteTimer::stop() {
    // Unscheduled before the callback, so an owner that calls consume from onFinish keeps its new
    // schedule.
    unschedule(kCheckKey);
    change2Status(kFinished);
    if (_conf.onFinish) _conf.onFinish();
}

void FiniteTimer::change2Status(int status) {
    bool running = status == kRunning;
    if (_bar) _bar->setPercentage(running ? 0.0f : 100.0f);
    if (!_label) return;
    if (running) _label->setString(kZero);
    _label->setVisible(running);
}

stage::ProgressTimer* FiniteTimer::getProgressTimer() {
    return _bar;
}

void FiniteTimer::_save(int64_t t) {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    defaults->setStringForKey(_conf.key, Util::int2Str(t));
    defaults->flush();
}

int64_t FiniteTimer::_read() {
    return Util::atollEx(stage::UserDefault::getInstance()->getStringForKey(_conf.key, "0"));
}
