/*
 * Detaches the target from its parent on update.
 */
#include "stage/actions/RemoveSelf.h"

#include "stage/scene/Node.h"

namespace stage {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    // With clean-up the target's actions end here, this one included, so nothing should use the
    // target afterwards.
    getTarget()->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const {
    return clone();
}

}  // namespace stage
