#pragma once

#include "AutoSpinTarget.h"

// Plays a number of spins through a scene's own spin button: one tap, then a wait until that spin
// is over and the machine is idle, then the next tap.
class AutoSpinner {
  public:
    // A tap that starts no spin within this long means the button does not answer.
    static constexpr double kStartTimeout = 5.0;

    AutoSpinner(AutoSpinTarget* target, unsigned spins) : _target(target), _spins(spins) {}

    void step(double now);
    // As of the latest step (the scene may be gone when the run is over).
    bool finished() const { return _finished; }
    bool stalled() const { return _stalled; }
    unsigned tapped() const { return _tapped; }
    unsigned spins() const { return _spins; }

  private:
    void _tap(double now);

    AutoSpinTarget* _target;
    unsigned _spins;
    unsigned _tapped = 0;
    unsigned _startedBefore = 0;  // spins the scene had started before the latest tap
    double _tappedAt = 0;
    bool _down = false;
    bool _stalled = false;
    bool _finished = false;
};
