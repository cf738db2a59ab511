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
    if (_stalled || _finished) return;
    if (_down) {
        dispatcher()->handleTouchesEnd(kTouchId, _downAt);
        _down = false;
        return;
    }
    bool idle = _target->isIdle();
    bool waitingForStart = _tapped > 0 && _target->spinsStarted() == _startedBefore;
    _finished =
        _tapped == _spins && !waitingForStart && idle && _target->spinsOver() == _target->spinsStarted();
    if (_finished || _passDialog(now)) return;
    if (waitingForStart) {
        if (now - _tappedAt >= kStartTimeout) {
            _stalled = true;
            stage::log("autospin: tap %u on the spin button started no spin", _tapped);
        }
        return;
    }
    if (_firstSeen < 0) _firstSeen = now;
    if (_tapped < _spins && idle && now - _firstSeen >= kDialogLook) _tap(now);
}

bool AutoSpinner::_passDialog(double now) {
    stage::Vec2 at;
    if (!_target->waitingTap(&at)) {
        _dialogSince = -1;
        return false;
    }
    if (_dialogSince < 0) _dialogSince = now;
    if (now - _dialogSince < kDialogLook) return true;
    _dialogSince = -1;
    stage::log("autospin: past a dialog");
    _touch(at);
    // A dialog the spin's tap opened (a store for lack of coins) answers for the spin.
    _tappedAt = now;
    return true;
}

void AutoSpinner::_tap(double now) {
    _startedBefore = _target->spinsStarted();
    _tappedAt = now;
    ++_tapped;
    stage::log("autospin: tap %u of %u", _tapped, _spins);
    _touch(_target->spinButtonPoint());
}

void AutoSpinner::_touch(const stage::Vec2& at) {
    dispatcher()->handleTouchesBegin(kTouchId, at);
    _downAt = at;
    _down = true;
}
