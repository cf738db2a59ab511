/*
 * Applies a stored vertical flip flag in update(), ignoring targets that are not sprites;
 * reverse() sets the opposite flag, not the sprite's earlier one.
 */
#include "stage/actions/FlipY.h"

#include "stage/sprites/Sprite.h"

namespace stage {

FlipY* FlipY::create(bool flipped) {
    auto* a = new FlipY();
    a->_flipped = flipped;
    a->autorelease();
    return a;
}

FlipY* FlipY::clone() const {
    return create(_flipped);
}

FlipY* FlipY::reverse() const {
    return create(!_flipped);
}

void FlipY::update(float t) {
    ActionInstant::update(t);
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setFlippedY(_flipped);
}

}  // namespace stage
