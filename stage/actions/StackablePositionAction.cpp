/*
 * Writes positions as offsets from a start point that follows moves made by others between two
 * writes.
 */
#include "stage/actions/StackablePositionAction.h"

namespace stage {

void StackablePositionAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void StackablePositionAction::writeOffset(const Vec2& offsetFromStart) {
    Node* target = getTarget();
    // If x was last written as 10 and is now 13, the start shifts by 3.
    _startPosition = _startPosition + (target->getPosition() - _previousPosition);
    Vec2 next = _startPosition + offsetFromStart;
    target->setPosition(next);
    _previousPosition = next;
}

}  // namespace stage
