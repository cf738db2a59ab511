/*
 * Turns scripted events into press and release calls on the director's event dispatcher. A step
 * first releases what earlier steps pressed, then starts the events now due, in list order. What
 * is still pressed is carried from step to step in _down and _backDown.
 */
#include "InputPlayer.h"

#include <algorithm>

#include "stage/events/EventDispatcher.h"
#include "stage/events/EventKeyboard.h"
#include "stage/scene/Director.h"
#include "utils/Util.h"

namespace {

stage::EventDispatcher* dispatcher() {
    return stage::Director::getInstance()->getEventDispatcher();
}

}  // namespace

void InputPlayer::step(double now) {
    // Releases first: a tap goes down in one frame and comes up in the next.
    _releaseDue(now);
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) _start(_events[_next++], now);
}

void InputPlayer::_start(const TapScript::Event& event, double now) {
    if (event.kind == TapScript::Kind::KEY_BACK) {
        dispatcher()->handleKey(stage::EventKeyboard::KeyCode::KEY_BACK, true);
        _backDown = true;
        return;
    }
    Down down;
    down.id = _nextId++;
    down.at = stage::Vec2(event.x + Util::offsetX(), event.y + Util::offsetY());
    // A hold of 0.5 s started at 2.0 gets 2.5; a plain tap gets -1, which the next step's release
    // pass takes whatever the time.
    down.until = event.kind == TapScript::Kind::HOLD ? now + event.hold : -1.0;
    dispatcher()->handleTouchesBegin(down.id, down.at);
    _down.push_back(down);
}

void InputPlayer::_releaseDue(double now) {
    if (_backDown) {
        dispatcher()->handleKey(stage::EventKeyboard::KeyCode::KEY_BACK, false);
        _backDown = false;
    }
    // The small tolerance keeps a release from slipping a frame when summed frame times land just
    // short of it.
    auto due = [now](const Down& d) { return d.until < 0 || d.until <= now + 1e-9; };
    for (const Down& d : _down)
        if (due(d)) dispatcher()->handleTouchesEnd(d.id, d.at);
    _down.erase(std::remove_if(_down.begin(), _down.end(), due), _down.end());
}
