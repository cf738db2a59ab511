/*
 * Turns a fixed destination into the delta that JumpBy::update() uses, measured again at each
 * start.
 */
#include "stage/actions/JumpTo.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->_endPosition = position;
    // The zero delta is a placeholder until startWithTarget(). clone() passes _endPosition for the
    // same reason: _delta depends on one start.
    return makeAutoreleased(action,
                            [&](auto* a) { return a->initWithJump(duration, Vec2(), height, jumps); });
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), _endPosition, _height, _jumps);
}

JumpTo* JumpTo::reverse() const {
    return nullptr;
}

}  // namespace stage
