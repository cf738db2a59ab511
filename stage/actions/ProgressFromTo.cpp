/*
 * Interpolates linearly between two stored percentages and writes the result to the target;
 * nothing is read from it, so reverse only swaps the two.
 */
#include "stage/actions/ProgressFromTo.h"

#include "stage/base/Create.h"
#include "stage/ui/ProgressTimer.h"

namespace stage {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = makeAutoreleased(new ProgressFromTo(),
                               [&](ProgressFromTo* p) { return p->initWithDuration(duration); });
    if (!a) return nullptr;
    a->_from = fromPercent;
    a->_to = toPercent;
    return a;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), _from, _to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), _to, _from);
}

void ProgressFromTo::update(float t) {
    // A target of another type is left untouched. From 20 to 80, t = 0.25 gives 35.
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace stage
