#include "stage/actions/MoveTo.h"

#include "stage/actions/ActionSupport.h"

namespace stage {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->_endPosition = position;
    return detail::autoreleased(action, action->initWithDelta(duration, Vec2()));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), _endPosition);
}

MoveTo* MoveTo::reverse() const {
    return nullptr;
}

}  // namespace stage
