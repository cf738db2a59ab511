/*
 * Fixes the FadeTo end value at 0, leaving start and update to the base; reverse() builds a FadeIn
 * of the same duration.
 */
#include "stage/actions/FadeOut.h"

#include "stage/actions/ActionSupport.h"
#include "stage/actions/FadeIn.h"
#include "stage/base/Create.h"

namespace stage {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithOpacity(duration, 0); });
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

}  // namespace stage
