/*
 * Fallbacks for actions: done at once, no reverse, steps without effect; stop() clears the target
 * but keeps the original one.
 */
#include "stage/scene/Action.h"

namespace stage {

Action* Action::reverse() const {
    return nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::step(float dt) {
    (void)dt;
}

void Action::update(float t) {
    (void)t;
}

}  // namespace stage
