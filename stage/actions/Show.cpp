/*
 * Makes the target visible in a single update; the reverse is a new Hide, so playing it backwards
 * hides the node.
 */
#include "stage/actions/Show.h"

#include "stage/actions/Hide.h"
#include "stage/scene/Node.h"

namespace stage {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    getTarget()->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

}  // namespace stage
