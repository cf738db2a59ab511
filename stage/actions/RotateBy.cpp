/*
 * Captures the target's rotation on start and computes every later angle from it, so rounding
 * errors do not build up over the updates.
 */
#include "stage/actions/RotateBy.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"
#include "stage/scene/Node.h"

namespace stage {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->_deltaAngle = deltaAngle;
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDuration(duration); });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    // Starting at 350 with a delta of 20, t = 1 writes 370, not 10.
    getTarget()->setRotation(_startAngle + _deltaAngle * t);
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), _deltaAngle);
}

RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -_deltaAngle);
}

}  // namespace stage
