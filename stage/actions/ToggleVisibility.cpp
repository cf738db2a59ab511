/*
 * Inverts whatever visibility the node has when the update runs, so a second toggle undoes the
 * first and a plain clone serves as the reverse.
 */
#include "stage/actions/ToggleVisibility.h"

#include "stage/scene/Node.h"

namespace stage {

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

void ToggleVisibility::update(float) {
    getTarget()->setVisible(!getTarget()->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

ActionInstant* ToggleVisibility::reverse() const {
    return clone();
}

}  // namespace stage
