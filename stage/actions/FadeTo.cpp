/*
 * Interpolates between the opacity read at start and a fixed end value, so the same action can
 * start again from a different opacity.
 */
#include "stage/actions/FadeTo.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"
#include "stage/scene/Node.h"

namespace stage {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithOpacity(duration, opacity); });
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    // From 200 to 100, t = 0.25 gives 175. toByte() clamps values that an overshooting ease pushes
    // out of range.
    getTarget()->setOpacity(detail::toByte(_fromOpacity + (float(_toOpacity) - _fromOpacity) * t));
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), _toOpacity);
}

FadeTo* FadeTo::reverse() const {
    return nullptr;
}

}  // namespace stage
