/*
 * Creates autoreleased touches; a move saves the old location before overwriting it, so getDelta
 * spans exactly one move.
 */
#include "stage/events/Touch.h"

namespace stage {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
}

}  // namespace stage
