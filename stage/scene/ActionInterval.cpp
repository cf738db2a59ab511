/*
 * Turns frame deltas into normalised time for update(): starting resets the clock, and each step
 * advances it and passes on the fraction reached.
 */
#include "stage/scene/ActionInterval.h"

#include <algorithm>
#include <cfloat>

#include "stage/base/Duration.h"

namespace stage {

bool ActionInterval::initWithDuration(float duration) {
    _duration = checkedDuration(duration, "action");
    _elapsed = 0.0;
    _firstTick = true;
    return true;
}

ActionInterval* ActionInterval::reverse() const {
    return nullptr;
}

bool ActionInterval::isDone() const {
    return _elapsed >= _duration - kTimeTolerance;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = FLT_EPSILON;
    } else {
        _elapsed += dt;
    }
    // With duration 2 and 0.5 elapsed, t is 0.25. Once isDone() holds, t is exactly 1, even if the
    // sum stopped just short of the duration.
    float t = isDone()
                  ? 1.f
                  : std::clamp(static_cast<float>(_elapsed) / std::max(_duration, FLT_EPSILON), 0.f, 1.f);
    update(t);
}

}  // namespace stage
