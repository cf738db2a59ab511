/*
 * Keeps the absolute points apart from the relative _config that BezierBy::update() reads, and
 * derives the latter at each start.
 */
#include "stage/actions/BezierTo.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->_absolute = config;
    return makeAutoreleased(action, [&](auto* a) { return a->initWithConfig(duration, config); });
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2& start = target->getPosition();
    // Until this runs, _config still holds the absolute points passed in by create(), so it must
    // precede the first update.
    _config = {_absolute.controlPoint_1 - start, _absolute.controlPoint_2 - start,
               _absolute.endPosition - start};
}

BezierTo* BezierTo::clone() const {
    return create(getDuration(), _absolute);
}

BezierTo* BezierTo::reverse() const {
    return nullptr;
}

}  // namespace stage
