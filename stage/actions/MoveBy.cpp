/*
 * Scales a fixed delta by progress and passes it to writeOffset(), so t = 0.5 gives half the
 * delta. Cloning and reversing need no target, as the delta does not depend on where it stands.
 */
#include "stage/actions/MoveBy.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDelta(duration, delta); });
}

bool MoveBy::initWithDelta(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::update(float t) {
    writeOffset(_delta * t);
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), _delta);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), Vec2(-_delta.x, -_delta.y));
}

}  // namespace stage
