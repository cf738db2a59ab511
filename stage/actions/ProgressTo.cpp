/*
 * Reads the timer's percentage on start and interpolates from there to the stored goal, so a clone
 * carries the goal but not the start value.
 */
#include "stage/actions/ProgressTo.h"

#include "stage/base/Create.h"
#include "stage/ui/ProgressTimer.h"

namespace stage {

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a =
        makeAutoreleased(new ProgressTo(), [&](ProgressTo* p) { return p->initWithDuration(duration); });
    if (a) a->_to = percent;
    return a;
}

ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), _to);
}

ProgressTo* ProgressTo::reverse() const {
    return nullptr;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // The 0 for a target of another type is never shown, because update skips such targets too.
    _from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace stage
