#include "stage/actions/ProgressFromTo.h"

#include "stage/ui/ProgressTimer.h"

namespace stage {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->_from = fromPercent;
    a->_to = toPercent;
    a->autorelease();
    return a;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), _from, _to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), _to, _from);
}

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace stage
