/*
 * Adds a signed amount to each colour channel in proportion to progress. The start colour is read
 * when the action starts, and each update computes from it rather than from the current colour, so
 * rounding does not build up.
 */
#include "stage/actions/TintBy.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy();
    action->_deltaR = deltaRed;
    action->_deltaG = deltaGreen;
    action->_deltaB = deltaBlue;
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDuration(duration); });
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    // From 200 with a delta of -100, t = 0.5 gives 150.
    auto channel = [t](uint8_t from, int16_t delta) { return detail::toByte(from + delta * t); };
    getTarget()->setColor(
        Color3B(channel(_from.r, _deltaR), channel(_from.g, _deltaG), channel(_from.b, _deltaB)));
}

TintBy* TintBy::clone() const {
    return create(getDuration(), _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(getDuration(), static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

}  // namespace stage
