/*
 * Blends each colour channel linearly from the colour found at start to a fixed goal. Clones carry
 * only the goal and duration, so each reads its own start colour.
 */
#include "stage/actions/TintTo.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new TintTo();
    action->_to = Color3B(red, green, blue);
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDuration(duration); });
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    // From 150 to 50, t = 0.25 gives 125; t = 1 gives the goal.
    auto channel = [t](uint8_t from, uint8_t to) { return detail::toByte(from + (float(to) - from) * t); };
    getTarget()->setColor(Color3B(channel(_from.r, _to.r), channel(_from.g, _to.g), channel(_from.b, _to.b)));
}

TintTo* TintTo::clone() const {
    return create(getDuration(), _to.r, _to.g, _to.b);
}

TintTo* TintTo::reverse() const {
    return nullptr;
}

}  // namespace stage
