/*
 * Applies a stored horizontal flip flag in update(), ignoring targets that are not sprites;
 * reverse() sets the opposite flag, not the sprite's earlier one.
 */
#include "stage/actions/FlipX.h"

#include "stage/sprites/Sprite.h"

namespace stage {

FlipX* FlipX::create(bool flipped) {
    auto* a = new FlipX();
    a->_flipped = flipped;
    a->autorelease();
    return a;
}

FlipX* FlipX::clone() const {
    return create(_flipped);
}

FlipX* FlipX::reverse() const {
    return create(!_flipped);
}

void FlipX::update(float t) {
    ActionInstant::update(t);
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setFlippedX(_flipped);
}

}  // namespace stage
