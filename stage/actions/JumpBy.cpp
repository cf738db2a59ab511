/*
 * Adds a parabolic lift to a straight move and passes the sum to writeOffset().
 */
#include "stage/actions/JumpBy.h"

#include <cmath>

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithJump(duration, delta, height, jumps); });
}

bool JumpBy::initWithJump(float duration, const Vec2& delta, float height, int jumps) {
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::update(float t) {
    float hop = std::fmod(t * _jumps, 1.0f);
    // The lift peaks at _height when hop is 0.5: 2 jumps reach it at t = 0.25. At t = 1 hop wraps
    // to 0, so the move ends exactly on the delta.
    float lift = _height * 4 * hop * (1 - hop);
    writeOffset(Vec2(_delta.x * t, _delta.y * t + lift));
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const {
    return create(getDuration(), Vec2(-_delta.x, -_delta.y), _height, _jumps);
}

}  // namespace stage
