/*
 * Sets an action's duration through checkedDuration and makes nullptr the default answer to
 * reverse.
 */
#include "stage/scene/FiniteTimeAction.h"

#include "stage/base/Duration.h"

namespace stage {

void FiniteTimeAction::setDuration(float duration) {
    _duration = checkedDuration(duration, "action");
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

}  // namespace stage
