/*
 * Boxes an int whose first reference goes to the autorelease pool, so callers retain it to keep
 * it.
 */
#include "stage/base/Integer.h"

namespace stage {

Integer* Integer::create(int value) {
    auto* boxed = new Integer(value);
    boxed->autorelease();
    return boxed;
}

}  // namespace stage
