/*
 * Toggles visibility from the progress within the current blink, and saves the earlier visibility
 * at start so stop() can restore it.
 */
#include "stage/actions/Blink.h"

#include <cmath>

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"
#include "stage/scene/Node.h"

namespace stage {

Blink* Blink::create(float duration, int blinks) {
    auto* action = new Blink();
    action->_blinks = blinks;
    // Zero or negative counts fail here, because update() divides by the count.
    return makeAutoreleased(action, [&](Blink* b) { return blinks > 0 && b->initWithDuration(duration); });
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    float slice = 1.0f / _blinks;
    // Each slice starts hidden: with 2 blinks, t = 0.1 hides and t = 0.3 shows.
    getTarget()->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (Node* target = getTarget()) target->setVisible(_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(getDuration(), _blinks);
}

Blink* Blink::reverse() const {
    return clone();
}

}  // namespace stage
