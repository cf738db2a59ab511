#pragma once

#include "stage/scene/FiniteTimeAction.h"

namespace stage {

// An action that runs over its duration. step(dt) maps time to update(t):
//   first step after start: elapsed = FLT_EPSILON (that step's dt is not counted), later: elapsed += dt;
//   t = clamp(elapsed / max(duration, FLT_EPSILON), 0, 1); done when elapsed >= duration.
// A zero-length action therefore completes on its first step with update(1).
//
// Frame timing (fixed 1/60 s frames): an action run before frame 1 (or during frame 0) takes its first
// step on frame 1. A 0.5 s interval is done, with update(1), on frame 31: the dts of frames 2..31 add up
// to 0.5 s. So Sequence(DelayTime(0.5), CallFunc) calls on frame 31, and a 1 s interval ends on frame 61.
// Elapsed time is summed in double, and elapsed within kTimeTolerance of the duration counts as done,
// so these frame numbers hold for every duration.
class ActionInterval : public FiniteTimeAction {
  public:
    static constexpr float kTimeTolerance = 1e-5f;

    bool initWithDuration(float duration);
    float getElapsed() const { return static_cast<float>(_elapsed); }
    bool isFirstTick() const { return _firstTick; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

  protected:
    ActionInterval() = default;
    // Summed in double: float sums of many frames drift by more than a frame's worth of tolerance.
    double _elapsed = 0.0;
    bool _firstTick = true;
};

}  // namespace stage
