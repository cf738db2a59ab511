/*
 * Stores a fixed destination and recomputes the inherited delta on start, so a restart from
 * elsewhere still ends there.
 */
#include "stage/actions/MoveTo.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->_endPosition = position;
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDelta(duration, Vec2()); });
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // From (10, 0) to an end of (30, 5) the delta is (20, 5).
    _delta = _endPosition - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), _endPosition);
}

MoveTo* MoveTo::reverse() const {
    return nullptr;
}

}  // namespace stage
