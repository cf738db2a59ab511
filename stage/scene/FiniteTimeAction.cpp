#include "stage/scene/FiniteTimeAction.h"

namespace stage {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

}  // namespace stage
