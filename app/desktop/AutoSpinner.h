#pragma once

#include <string>

#include "games/AutoSpinTarget.h"
#include "stage/base/Vec2.h"

// Plays a number of spins through a scene's own spin button, as a player would: one tap, then a
// wait until that spin and all that follows it (auto and free spins, celebrations) are over and the
// machine is idle, then the next tap. A dialog that waits for the player is tapped past once it has
// been shown for a moment.
class AutoSpinner {
  public:
    // A tap that starts no spin within this long means the button does not answer.
    static constexpr double kStartTimeout = 5.0;
    // How long a waiting dialog, or the machine before the first spin, is looked at before a tap.
    static constexpr double kDialogLook = 1.0;

    AutoSpinner(AutoSpinTarget* target, unsigned spins) : _target(target), _spins(spins) {}

    void step(double now);
    // As of the latest step (the scene may be gone when the run is over).
    bool finished() const { return _finished; }
    bool stalled() const { return _stalled; }
    unsigned tapped() const { return _tapped; }
    unsigned spins() const { return _spins; }
    // How many spins are over and, when the run ends first, where the latest one had got to, as of
    // the latest step: for the run's closing lines.
    std::string report() const;

  private:
    void _tap(double now);
    bool _passDialog(double now);
    void _touch(const stage::Vec2& at);

    AutoSpinTarget* _target;
    unsigned _spins;
    unsigned _tapped = 0;
    unsigned _startedBefore = 0;  // spins the scene had started before the latest tap
    double _tappedAt = 0;
    double _spinTappedAt = 0;  // the latest tap of the spin button
    double _steppedAt = 0;
    // The latest step's view of the latest tapped spin.
    bool _startPending = false;  // its tap has started no spin yet
    bool _rolling = false;       // its reels (or those of a spin that followed it) were turning
    bool _over = false;          // it and all that followed it were over, the machine idle
    double _dialogSince = -1;    // when the waiting dialog was first seen; -1 when none
    double _firstSeen = -1;      // when the machine was first stepped
    bool _down = false;
    stage::Vec2 _downAt;
    bool _stalled = false;
    bool _finished = false;
};
