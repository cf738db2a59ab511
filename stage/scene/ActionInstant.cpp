#include "stage/scene/ActionInstant.h"

namespace stage {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1.f);
    // Set here, not in update: subclasses override update without calling the base.
    _done = true;
}

void ActionInstant::update(float t) {
    (void)t;
}

ActionInstant* ActionInstant::reverse() const {
    return nullptr;
}

}  // namespace stage
