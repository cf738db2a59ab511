#include "AutoSpinner.h"

#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"

namespace {

constexpr int kTouchId = 90;

stage::EventDispatcher* dispatcher() {
    return stage::Director::getInstance()->getEventDispatcher();
}

}  // namespace

void AutoSpinner::step(double now) {
    _finished = _tapped == _spins && _target->spinsOver() >= _spins;
    if (_stalled || _finished) return;
    if (_down) {
        dispatcher()->handleTouchesEnd(kTouchId, _target->spinButtonPoint());
        _down = false;
        return;
    }
    bool waitingForStart = _tapped > 0 && _target->spinsStarted() == _startedBefore;
    if (waitingForStart) {
        if (now - _tappedAt >= kStartTimeout) {
            _stalled = true;
            stage::log("autospin: tap %u on the spin button started no spin", _tapped);
        }
        return;
    }
    if (_tapped < _spins && _target->isIdle()) _tap(now);
}

void AutoSpinner::_tap(double now) {
    _startedBefore = _target->spinsStarted();
    _tappedAt = now;
    ++_tapped;
    stage::log("autospin: tap %u of %u", _tapped, _spins);
    dispatcher()->handleTouchesBegin(kTouchId, _target->spinButtonPoint());
    _down = true;
}
