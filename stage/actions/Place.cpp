/*
 * Writes the stored position on update, whatever the time; the reverse places the target at that
 * same position.
 */
#include "stage/actions/Place.h"

namespace stage {

Place* Place::create(const Vec2& position) {
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::update(float) {
    getTarget()->setPosition(_position);
}

Place* Place::clone() const {
    return create(_position);
}

Place* Place::reverse() const {
    return clone();
}

}  // namespace stage
