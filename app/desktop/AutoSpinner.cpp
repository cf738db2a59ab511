/*
 * Drives a scene through repeated spins as a small state machine that advances once per step. Each
 * step first reads the scene's state, then does at most one thing: lift the finger, pass a dialog,
 * wait for a spin to start, or tap for the next one. Once finished or stalled it ignores further
 * steps, and report() describes the state the last step saw.
 */
#include "AutoSpinner.h"

#include <cstdio>

#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"

namespace {

constexpr int kTouchId = 90;

stage::EventDispatcher* dispatcher() {
    return stage::Director::getInstance()->getEventDispatcher();
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

}  // namespace

void AutoSpinner::step(double now) {
    if (_stalled || _finished) return;
    _steppedAt = now;
    _rolling = _target->rolling();
    _startPending = _tapped > 0 && _target->spinsStarted() == _startedBefore;
    const bool idle = _target->isIdle();
    _over = !_startPending && idle && _target->spinsOver() == _target->spinsStarted();
    // A touch lasts from one step to the next. The lift comes before _finished or _stalled can be
    // set, so no run ends by itself with the finger down.
    if (_down) {
        dispatcher()->handleTouchesEnd(kTouchId, _downAt);
        _down = false;
        return;
    }
    _finished = _tapped == _spins && _over;
    if (_finished || _passDialog(now)) return;
    if (_startPending) {
        if (now - _tappedAt >= kStartTimeout) {
            _stalled = true;
            stage::log("autospin: tap %u on the spin button started no spin", _tapped);
        }
        return;
    }
    // _firstSeen is set once, so this wait delays only the first spin.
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
    // Returning true while the dialog is merely being looked at holds back both the start timeout
    // and the next tap.
    if (now - _dialogSince < kDialogLook) return true;
    _dialogSince = -1;
    stage::log("autospin: past a dialog");
    _touch(at);
    // A dialog the spin's tap opened (a store for lack of coins) answers for the spin.
    _tappedAt = now;
    return true;
}

void AutoSpinner::_tap(double now) {
    // The count is taken before the touch goes out, so a spin started by that very touch is still
    // noticed.
    _startedBefore = _target->spinsStarted();
    _tappedAt = now;
    _spinTappedAt = now;
    _startPending = true;
    _over = false;
    ++_tapped;
    stage::log("autospin: tap %u of %u", _tapped, _spins);
    _touch(_target->spinButtonPoint());
}

void AutoSpinner::_touch(const stage::Vec2& at) {
    dispatcher()->handleTouchesBegin(kTouchId, at);
    _downAt = at;
    _down = true;
}

std::string AutoSpinner::report() const {
    // The latest spin counts only when it is over: with three taps and the third spin still
    // rolling, this gives 2.
    const unsigned over = _tapped == 0 || _over ? _tapped : _tapped - 1;
    std::string text = "autospin: " + std::to_string(over) + " of " + std::to_string(_spins) + " spins over";
    if (_finished) return text;
    const std::string spin = std::to_string(_tapped);
    if (_stalled) return text + "; tap " + spin + " started no spin";
    if (_tapped == 0 || _over) return text + "; the run ended before tap " + std::to_string(_tapped + 1);
    // Measured from the tap on the spin button; _tappedAt may have moved on to a later dialog tap.
    const std::string since = " " + secondsText(_steppedAt - _spinTappedAt) + " after its tap";
    if (_startPending) return text + "; spin " + spin + " had not started" + since;
    if (_rolling) return text + "; the reels of spin " + spin + " were still rolling" + since;
    return text + "; what followed spin " + spin + " (free spins, dialogs, celebrations) was not over" +
           since;
}
