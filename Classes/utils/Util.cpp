/*
 * Prepares the process at start-up and then serves the screens with static helpers for number
 * text, placement, sound, stored options, buttons and actions. setAllOnStart fits the design size
 * to the device; the placement helpers work from that size and the two layout globals, so they are
 * meaningful only afterwards. Options and counters live in UserDefault, and only reboots is also
 * held in memory. Touch buttons get their listener from TouchButton. Flights take their moves from
 * FlyPath, and the helper flight closes them with effects, callbacks and self-removal.
 */
#include "utils/Util.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <cstdlib>
#include <ctime>

#include "stage/actions/Actions.h"
#include "stage/actions/Animate.h"
#include "stage/app/Application.h"
#include "stage/audio/AudioEngine.h"
#include "stage/base/Clock.h"
#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Animation.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/FlyPath.h"
#include "utils/TextureKey.h"
#include "utils/TouchButton.h"

using stage::Director;
using stage::FiniteTimeAction;
using stage::Sequence;
using stage::Sprite;
using stage::UserDefault;
using stage::Vec2;

// Layout units, not pixels. setAllOnStartEx replaces both before the design size is computed from
// them; a later change without setResolution would leave offsets and scales out of step.
float kFIXED_WIDTH = 1920.0f;
float kFIXED_HEIGHT = 1280.0f;
std::string kAPP_NAME = "APP_NAME";

int Util::reboots = 0;

namespace {

const char* const kMusicOn = "music_on";
const char* const kSoundOn = "sound_on";
const char* const kNotifyOn = "notify_on";
// True under this key means that advertisements are allowed, whatever the word pause suggests.
const char* const kPauseAds = "pause_ads";
const char* const kReboots = "reboots";
const char* const kRateCounter = "rate_counter";
const char* const kRateBool = "rate_bool";
// The rate prompt shows from this many counted starts on; counting stops one above it.
constexpr int kRateStarts = 6;

// Spelled out because std::isspace depends on the locale and is undefined for negative char
// values.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Read anew at each call, so the placement helpers follow a later change of the design size.
stage::Size designSize() {
    return Director::getInstance()->getDesignResolutionSize();
}

std::string soundFile(const std::string& name) {
    return name + ".mp3";
}

// Requests the flush together with the write, so callers need not do it themselves.
void storeInt(const std::string& key, int value) {
    UserDefault* defaults = UserDefault::getInstance();
    defaults->setIntegerForKey(key, value);
    defaults->flushSoon();
}

void storeBool(const std::string& key, bool value) {
    UserDefault* defaults = UserDefault::getInstance();
    defaults->setBoolForKey(key, value);
    defaults->flushSoon();
}

Sprite* tinted(const std::string& name, bool fromFrame) {
    Sprite* sprite = Util::create(name, fromFrame);
    sprite->setColor(stage::Color3B(90, 90, 90));
    return sprite;
}

// What a flight does while its last segment runs: shrink and turn, and fade when asked.
std::vector<FiniteTimeAction*> vanish(float time, bool fade) {
    // The effects run beside the last move, so time has to equal that move's duration; a longer
    // one would keep the node around after it has arrived.
    std::vector<FiniteTimeAction*> effects{stage::ScaleTo::create(time, 0.f),
                                           stage::RotateBy::create(time, 360.f)};
    if (fade) effects.push_back(stage::FadeTo::create(time, 0));
    return effects;
}

// The moves one after another, the last one together with its end effects; atLastStart runs as the
// last move starts, atEnd after it; then the node removes itself.
Sequence* flight(std::vector<FiniteTimeAction*> steps, std::vector<FiniteTimeAction*> ending,
                 stage::CallFunc* atLastStart, stage::CallFunc* atEnd) {
    // There must be at least one step, since the last one is taken out here and put back together
    // with the effects. Steps A, B, C with two effects and atLastStart become A, B, atLastStart, C
    // beside both effects, RemoveSelf.
    FiniteTimeAction* last = steps.back();
    steps.pop_back();
    if (atLastStart) steps.push_back(atLastStart);
    ending.insert(ending.begin(), last);
    steps.push_back(ending.size() > 1 ? stage::Spawn::create(ending) : last);
    // Placed before RemoveSelf, so the callback runs while the node is still in the scene.
    if (atEnd) steps.push_back(atEnd);
    steps.push_back(stage::RemoveSelf::create());
    return Sequence::create(steps);
}

}  // namespace

Util* Util::sharedInstance() {
    static Util* instance = new Util();  // lives as long as the process
    return instance;
}

// --- Number text

std::string Util::int2Str(int64_t v) {
    return std::to_string(v);
}

int64_t Util::atollEx(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate towards the negative side: its range holds the magnitude of every int64.
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const int digit = s[i] - '0';
        // Tests whether value * 10 - digit would fall below lowest without computing it, as signed
        // overflow is undefined. Take value -922337203685477580: with digit 8 the bound is the
        // same number and the result is exactly lowest; with digit 9 the bound is
        // -922337203685477579, so the text saturates.
        if (value < (lowest + digit) / 10) {
            return negative ? lowest : std::numeric_limits<int64_t>::max();
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    // Lowest has no positive counterpart, so "9223372036854775808" gives the int64 maximum here
    // instead of overflowing in the negation.
    return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
}

std::string Util::formatMoney2(int64_t v, bool dollar) {
    const std::string digits = int2Str(v);
    // The sign is kept out of the grouping; counted as a character it would turn -123456 into
    // "-,123,456".
    const size_t signLength = v < 0 ? 1 : 0;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 2);
    // Walk from the end so that groups of three are counted from the right.
    for (size_t fromEnd = 0; fromEnd < digits.size() - signLength; ++fromEnd) {
        if (fromEnd > 0 && fromEnd % 3 == 0) out.push_back(',');
        out.push_back(digits[digits.size() - 1 - fromEnd]);
    }
    if (signLength) out.push_back('-');
    // Pushed after the minus sign, so the reversal puts the dollar in front of it: -1234567
    // becomes "$-1,234,567".
    if (dollar) out.push_back('$');
    std::reverse(out.begin(), out.end());
    return out;
}

int Util::pieces(int64_t v) {
    // The division truncates before the clamp: 7 gives 0 and so 1 piece, 57 gives 5, 1000 gives
    // 100 and so 10. Clamping before the cast keeps large 64-bit amounts from being cut to int.
    return static_cast<int>(std::clamp<int64_t>(v / 10, 1, 10));
}

// --- Placement

float Util::offsetX() {
    // Half of what the design area has beyond the layout. On a 1920 x 1080 frame the design is
    // about 2275.6 wide, so the offset is about 177.8.
    return (designSize().width - kFIXED_WIDTH) * 0.5f;
}

float Util::offsetY() {
    return (designSize().height - kFIXED_HEIGHT) * 0.5f;
}

float Util::scaleX() {
    return designSize().width / kFIXED_WIDTH;
}

float Util::scaleY() {
    return designSize().height / kFIXED_HEIGHT;
}

float Util::scale() {
    // After setResolution one of the two is 1 and the other at least 1, so a background of the
    // layout's size scaled by the larger covers the whole design area.
    return std::max(scaleX(), scaleY());
}

float Util::fromTop(float d) {
    // Measured in the layout, not in the design area: 100 from the top is 1180 at the default
    // height, and offsetY still has to be added on a taller design.
    return kFIXED_HEIGHT - d;
}

bool Util::isSD() {
    return true;  // the build ships the low-resolution asset set only
}

bool Util::allowHLE() {
    return false;
}

// The order matters: the resolution is set before setResouces logs it, and the stored start count
// is loaded before updateReboots adds to it. Each call counts as a start, so call it once per
// process.
void Util::setAllOnStart() {
    srand48(static_cast<long>(std::time(nullptr)));
    TextureKey::install();
    stage::Application::setKeepScreenOn(true);
    setResolution();
    setResouces();
    readReboots();
    updateReboots();
    updateRateCounter();
    // Writes the defaults on a first start and applies the volumes.
    for (const char* key : {kMusicOn, kSoundOn, kNotifyOn}) setOpt(key, getOpt(key));
}

void Util::setAllOnStartEx(float width, float height) {
    kFIXED_WIDTH = width;
    kFIXED_HEIGHT = height;
    setAllOnStart();
}

void Util::setResolution() {
    Director* director = Director::getInstance();
    const stage::Size device = director->getFrameSize();
    const float w = device.width;
    const float h = device.height;
    // One side stays fixed and the other follows the device's aspect, so no borders appear. A frame
    // with no area (a window not shown yet) would divide by zero: the layout size is kept.
    const bool noArea = !(w > 0.f && h > 0.f);
    // The larger ratio decides which side stays fixed. A 1920 x 1080 frame has ratios 1 and about
    // 0.84, so the design is about 2275.6 x 1280; a 1024 x 768 frame has about 0.53 and 0.6, so it
    // is 1920 x 1440. Neither side gets smaller than the layout's.
    const stage::Size design = noArea ? stage::Size(kFIXED_WIDTH, kFIXED_HEIGHT)
                               : w / kFIXED_WIDTH >= h / kFIXED_HEIGHT
                                   ? stage::Size(w * kFIXED_HEIGHT / h, kFIXED_HEIGHT)
                                   : stage::Size(kFIXED_WIDTH, kFIXED_WIDTH * h / w);
    director->setDesignResolutionSize(design.width, design.height, stage::ResolutionPolicy::SHOW_ALL);
    stage::log(">>device resolution, width:%.1f, height:%.1f", w, h);
    stage::log(">>design resolution, width:%.1f, height:%.1f, scale:%f", design.width, design.height,
               noArea ? 1.0f : design.width / w);
    stage::log(">>fix width:%f, fix height:%f", kFIXED_WIDTH, kFIXED_HEIGHT);
    stage::log(">>offsetx:%f, offsety:%f, scale:%f", offsetX(), offsetY(), scale());
}

void Util::setResouces() {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    Director* director = Director::getInstance();
    if (isSD()) {
        files.addSearchPath("sd");
        director->setContentScaleFactor(0.5f);
    } else {
        files.addSearchPath("hd");
    }
    stage::log(">>desgin width:%f, device width:%.1f, issd:%d", designSize().width,
               director->getFrameSize().width, isSD() ? 1 : 0);
    files.addSearchPath("sfx");
    files.addSearchPath("psx");
}

// --- Sound

unsigned Util::playEffect(const std::string& name, bool loop) {
    return stage::AudioEngine::getInstance()->playEffect(soundFile(name), loop, 1.0f, 0.0f, 1.0f);
}

void Util::stopEffect(unsigned id) {
    stage::AudioEngine::getInstance()->stopEffect(id);
}

void Util::preloadEffect(const std::string& name) {
    stage::AudioEngine::getInstance()->preloadEffect(soundFile(name));
}

void Util::playBackMusic(const std::string& name, bool loop) {
    stage::AudioEngine::getInstance()->playBackgroundMusic(soundFile(name), loop);
}

void Util::stopBackMusic() {
    stage::AudioEngine::getInstance()->stopBackgroundMusic(false);
}

// --- Options and counters

bool Util::getOpt(const std::string& key) {
    // A key that was never stored reads as on, which lets setAllOnStart write the defaults by
    // storing back what it has just read.
    return UserDefault::getInstance()->getBoolForKey(key, true);
}

// Keys other than music and sound, such as notify_on, are only stored. Switching off sets the
// volume to 0 and does not stop playback.
void Util::setOpt(const std::string& key, bool on) {
    storeBool(key, on);
    const float volume = on ? 1.0f : 0.0f;
    if (key == kMusicOn) stage::AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
    if (key == kSoundOn) stage::AudioEngine::getInstance()->setEffectsVolume(volume);
}

bool Util::foregroundAdsAllowed() {
    return UserDefault::getInstance()->getBoolForKey(kPauseAds, true);
}

void Util::setForegroundAdsAllowed(bool allow) {
    storeBool(kPauseAds, allow);
}

void Util::readReboots() {
    reboots = UserDefault::getInstance()->getIntegerForKey(kReboots, 0);
    stage::log("reboots:%d", reboots);
}

void Util::saveReboots() {
    storeInt(kReboots, reboots);
}

void Util::updateReboots() {
    // The first start reads 0 and saves 1, the second reads 1 and saves 2, and later ones return
    // here, so 2 stands for every start after the first.
    if (reboots > 1) {
        stage::log("no need to save reboots, as saved before,also not a newbie");
        return;
    }
    ++reboots;
    saveReboots();
}

bool Util::canShowRateDialog() {
    UserDefault* defaults = UserDefault::getInstance();
    // The counter is raised during start-up, so counting from 0 the sixth start brings it to 6 and
    // the prompt is due. It stays due until the counter is reset or rate_bool is set.
    return defaults->getIntegerForKey(kRateCounter, 0) >= kRateStarts &&
           !defaults->getBoolForKey(kRateBool, false);
}

void Util::updateRateCounter() {
    UserDefault* defaults = UserDefault::getInstance();
    const int counter = defaults->getIntegerForKey(kRateCounter, 0);
    // At 6 the counter still moves to 7 and then rests there, which ends the writes without
    // changing the answer of canShowRateDialog.
    if (counter <= kRateStarts && !defaults->getBoolForKey(kRateBool, false))
        storeInt(kRateCounter, counter + 1);
}

void Util::resetRateCounter() {
    // The prompt becomes due again after six more starts, unless disableRateCounter has been
    // called.
    storeInt(kRateCounter, 0);
}

void Util::disableRateCounter() {
    storeBool(kRateBool, true);
}

// --- Time

int64_t Util::getREALTIME() {
    return static_cast<int64_t>(std::floor(stage::Clock::now()));
}

// --- Sprites, menu items and touch buttons

Sprite* Util::create(const std::string& name, bool fromFrame) {
    return fromFrame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

stage::MenuItemSprite* Util::cretaeMenuItem(const std::string& name, const SenderCallback& callback,
                                            bool fromFrame) {
    // Each state needs a sprite of its own, so the image is created three times.
    return stage::MenuItemSprite::create(create(name, fromFrame), tinted(name, fromFrame),
                                         tinted(name, fromFrame), callback);
}

stage::MenuItemSprite* Util::cretaeMenuItem(stage::Node* target, const std::string& name,
                                            MemberHandler selector, bool fromFrame) {
    return stage::MenuItemSprite::create(create(name, fromFrame), tinted(name, fromFrame),
                                         tinted(name, fromFrame), target, selector);
}

stage::EventListenerTouchOneByOne* Util::createEvent(const SenderCallback& callback, float hitScale,
                                                     bool pressEffect) {
    return TouchButton::createListener(callback, hitScale, pressEffect);
}

// A literal nullptr cannot be deduced as Modal*, so this overload takes calls without a modal. The
// sprite is new and has no listener to replace, hence attachButton.
Sprite* Util::cretaeMenuCustom(const std::string& name, const SenderCallback& callback, float hitScale,
                               std::nullptr_t, bool fromFrame) {
    Sprite* sprite = create(name, fromFrame);
    attachButton(sprite, callback, hitScale, true, true);
    return sprite;
}

// Goes through replaceButton because the sprite comes from the caller and may already be a button.
void Util::cretaeMenuCustom(Sprite* sprite, const SenderCallback& callback, float hitScale, std::nullptr_t,
                            bool swallow, bool pressEffect) {
    replaceButton(sprite, callback, hitScale, swallow, pressEffect);
}

// Returns the listener so that the modal overloads can hand it to addAllow; a null sprite gives
// null, which allow skips.
stage::EventListenerTouchOneByOne* Util::attachButton(Sprite* sprite, const SenderCallback& callback,
                                                      float hitScale, bool swallow, bool pressEffect) {
    if (!sprite) return nullptr;
    stage::EventListenerTouchOneByOne* listener = createEvent(callback, hitScale, pressEffect);
    // createEvent yields a swallowing listener, so the caller's choice is applied here, before the
    // listener is registered.
    listener->setSwallowTouches(swallow);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
    return listener;
}

// Attaching again without the removal would leave two listeners on the sprite, and with swallowing
// off one tap could call both callbacks.
stage::EventListenerTouchOneByOne* Util::replaceButton(Sprite* sprite, const SenderCallback& callback,
                                                       float hitScale, bool swallow, bool pressEffect) {
    if (!sprite) return nullptr;
    // Sprites carry no listeners but touch ones, so clearing the node's listeners clears its touches.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(sprite);
    return attachButton(sprite, callback, hitScale, swallow, pressEffect);
}

bool Util::isVisibleEx(const stage::Node* node) {
    if (!node) return false;
    // A node under a hidden parent keeps its own visible flag, so the whole chain has to be
    // checked.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// --- Effects

Sequence* Util::wave(float a, float b, float t) {
    // wave(0.1, 0.2, 0.5) spends 0.25 s on each half. The target scales are absolute, not relative
    // to the node's own scale.
    const float half = t / 2;
    // In each half the later scale wins, as parallel scales overwrite each other.
    return Sequence::create(stage::Spawn::create(stage::ScaleTo::create(half, 1 - a, 1),
                                                 stage::ScaleTo::create(half, 1, 1 + b), nullptr),
                            stage::Spawn::create(stage::ScaleTo::create(half, 1, 1 - b),
                                                 stage::ScaleTo::create(half, 1 + a, 1), nullptr),
                            nullptr);
}

// One round lasts t + delay seconds; the pause comes after the wave, so the first wave starts at
// once.
stage::RepeatForever* Util::waveForEver(float delay, float a, float b, float t) {
    return stage::RepeatForever::create(
        Sequence::create(wave(a, b, t), stage::DelayTime::create(delay), nullptr));
}

// The two moves are relative and cancel out, so the node is back at its place after every 2 * t
// seconds and does not drift.
stage::RepeatForever* Util::tipsForEver(float dx, float dy, float t) {
    return stage::RepeatForever::create(Sequence::create(stage::MoveBy::create(t, Vec2(dx, dy)),
                                                         stage::MoveBy::create(t, Vec2(-dx, -dy)), nullptr));
}

// The delay is part of the action, so stopping the action before it ends also drops the call of f.
Sequence* Util::createDelayFunc(float delay, const std::function<void()>& f) {
    return Sequence::create(stage::DelayTime::create(delay), stage::CallFunc::create(f), nullptr);
}

stage::Action* Util::flipFacing(bool forever) {
    // Face to edge and edge to face twice: where a turn would show the back, the face comes round again.
    auto quarter = [] { return stage::OrbitCamera::create(0.25f, 1, 0, 0, 90, 0, 0); };
    // Starts at 270 degrees and ends at 360, leaving out the stretch from 90 to 270 that would
    // show the back. The sprite is edge-on at both 90 and 270, so the jump is not seen. Four
    // quarters of 0.25 s take the same 1 s as flip.
    auto back = [] { return stage::OrbitCamera::create(0.25f, 1, 0, 270, 90, 0, 0); };
    Sequence* turn =
        Sequence::create(quarter(), back(), quarter(), back(), stage::DelayTime::create(3.0f), nullptr);
    if (forever) return stage::RepeatForever::create(turn);
    return turn;
}

stage::Action* Util::flip(bool forever) {
    Sequence* turn = Sequence::create(stage::OrbitCamera::create(1.0f, 1, 0, 0, 360, 0, 0),
                                      stage::DelayTime::create(3.0f), nullptr);
    if (forever) return stage::RepeatForever::create(turn);
    return turn;
}

namespace {

stage::ActionInterval* frameAnimation(const std::vector<std::string>& names, float delay) {
    stage::Animation* animation = stage::Animation::create();
    for (const std::string& name : names)
        // A missing frame is logged by the cache and left out.
        if (stage::SpriteFrame* frame = stage::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            animation->addSpriteFrame(frame);
    // The time is per frame, so a missing frame shortens the pass: four found out of five at 0.1 s
    // last 0.4 s.
    animation->setDelayPerUnit(delay);
    return stage::Animate::create(animation);
}

stage::ActionInterval* fileAnimation(const std::vector<std::string>& names, float delay) {
    std::vector<FiniteTimeAction*> steps;
    for (const std::string& name : names) {
        // The name is captured by value because the step runs later, when the caller's vector may
        // be gone.
        steps.push_back(stage::CallFuncN::create([name](stage::Node* node) {
            if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setTexture(name);
        }));
        // The wait follows the image change, so the last image is also held for delay seconds
        // before the pass ends.
        steps.push_back(stage::DelayTime::create(delay));
    }
    return Sequence::create(steps);
}

}  // namespace

Sprite* Util::createSpriteWithAnimation(const std::vector<std::string>& names, bool fromFrame, float delay,
                                        bool loop) {
    // front() on an empty vector is undefined, so an empty list gives a sprite without image or
    // animation. That sprite does not remove itself, even without loop.
    if (names.empty()) {
        stage::log("animated sprite without images: pass at least one name");
        return Sprite::create();
    }
    Sprite* sprite = create(names.front(), fromFrame);
    stage::ActionInterval* pass = fromFrame ? frameAnimation(names, delay) : fileAnimation(names, delay);
    if (loop)
        sprite->runAction(stage::RepeatForever::create(pass));
    else
        sprite->runAction(Sequence::create(pass, stage::RemoveSelf::create(), nullptr));
    return sprite;
}

// --- Fly paths

Sequence* Util::flyPathCoins(const Vec2& from, const Vec2& to, const std::function<void()>&) {
    // Segment and effects share the same 0.3 s, so the coin has shrunk and faded away just as the
    // last segment ends.
    return flight(FlyPath::coins(kFIXED_HEIGHT).moves(from, to, 0.3f), vanish(0.3f, true), nullptr, nullptr);
}

// The gem shrinks and turns without fading. f runs 0.3 s before the gem is removed, so what it
// starts overlaps the arrival.
Sequence* Util::flyPathGems(const Vec2& from, const Vec2& to, const std::function<void()>& f) {
    return flight(FlyPath::gems(kFIXED_HEIGHT).moves(from, to, 0.3f), vanish(0.3f, false),
                  stage::CallFunc::create(f), nullptr);
}

Sequence* Util::flyPathEvils(const Vec2& from, const Vec2& to, const std::function<void()>&) {
    return flight(FlyPath::evils(kFIXED_HEIGHT).moves(from, to, 0.3f), vanish(0.3f, true), nullptr, nullptr);
}

Sequence* Util::flyPathSlots(const Vec2& from, const Vec2& to, const std::function<void()>& f) {
    // Short hops (a symbol next to the badge) fly faster.
    const bool near = std::fabs(to.x - from.x) < 500 && std::fabs(to.y - from.y) < 500;
    // There are no end effects: the symbol arrives at full size and is then removed. Both
    // distances must be under 500 for the fast flight, so 499 by 499 is near and 10 by 600 is not.
    return flight(FlyPath::slots(kFIXED_HEIGHT).moves(from, to, near ? 0.1f : 0.3f), {},
                  stage::CallFunc::create(f), nullptr);
}

Sequence* Util::flyPath(const Vec2& to, const std::function<void()>& f1, const std::function<void()>& f2) {
    // One time per segment, so the panel chain must not have more segments than there are entries.
    // The first eight add up to 1.6 s, when f1 runs, and all eleven to 2.0 s, when f2 runs.
    static const float kTimes[] = {0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.16f,
                                   0.16f, 0.08f, 0.08f, 0.08f, 0.24f};
    constexpr size_t kBeforeF1 = 8;
    // A copy is needed: getSegments returns a reference into a temporary FlyPath that is gone
    // after this statement, and the first segment is changed below.
    std::vector<stage::BezierConfig> segments = FlyPath::panel(kFIXED_HEIGHT).getSegments();
    // Only the first curve bends towards the given point; the end points of the chain stay as
    // drawn.
    segments.front().controlPoint_1 = to;
    std::vector<FiniteTimeAction*> steps;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i == kBeforeF1) steps.push_back(stage::CallFunc::create(f1));
        steps.push_back(stage::BezierTo::create(kTimes[i], segments[i]));
    }
    // The f1 call is already among the steps, but the last entry is still a move, as flight
    // requires. The effects take that last segment's own time, so they finish together with it.
    return flight(steps, vanish(kTimes[segments.size() - 1], true), nullptr, stage::CallFunc::create(f2));
}
