/*
 * Interpolates each axis separately from the scale found on start to an end scale. The arguments
 * are kept apart from the ends because a subclass may derive other ends from them, while clone
 * needs the values as given.
 */
#include "stage/actions/ScaleTo.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"
#include "stage/scene/Node.h"

namespace stage {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithScale(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithScale(float duration, float x, float y) {
    _argumentX = x;
    _argumentY = y;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // Set on each start; a subclass may replace them after this call, and update reads the result.
    _endX = _argumentX;
    _endY = _argumentY;
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    // From 1 to 3, t = 0.25 gives 1.5.
    target->setScaleX(_startX + (_endX - _startX) * t);
    target->setScaleY(_startY + (_endY - _startY) * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), _argumentX, _argumentY);
}

ScaleTo* ScaleTo::reverse() const {
    return nullptr;
}

}  // namespace stage
