#include "stage/actions/RotateTo.h"

#include <cmath>

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"
#include "stage/scene/Node.h"

namespace stage {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->_endAngle = angle;
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDuration(duration); });
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start keeps its sign inside (-360, 360); the difference is corrected once only, so a
    // target of 720 still turns a full circle.
    _startAngle = std::fmod(target->getRotation(), 360.0f);
    _diff = _endAngle - _startAngle;
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    getTarget()->setRotation(_startAngle + _diff * t);
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), _endAngle);
}

RotateTo* RotateTo::reverse() const {
    return nullptr;
}

}  // namespace stage
