/*
 * Keeps the factors in the inherited arguments and turns them into end scales on start; the
 * inherited update interpolates.
 */
#include "stage/actions/ScaleBy.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithScale(duration, factorX, factorY); });
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first: it reads the start scale and sets the ends that are replaced below.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _argumentX;
    _endY = _startY * _argumentY;
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), _argumentX, _argumentY);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 4 is undone by 0.25.
    return create(getDuration(), 1 / _argumentX, 1 / _argumentY);
}

}  // namespace stage
