/*
 * Turns the target's visibility off whatever the progress value; reverse() gives a Show, which
 * does not recall the earlier visibility.
 */
#include "stage/actions/Hide.h"

#include "stage/actions/Show.h"
#include "stage/scene/Node.h"

namespace stage {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    getTarget()->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace stage
