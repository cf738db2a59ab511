/*
 * Lets time pass in a sequence of actions by running an interval whose update() leaves the target
 * untouched; reversing it gives an equal delay.
 */
#include "stage/actions/DelayTime.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDuration(duration); });
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

}  // namespace stage
