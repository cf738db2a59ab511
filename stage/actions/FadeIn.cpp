/*
 * Fixes the FadeTo end value at 255, leaving start and update to the base; reverse() builds a
 * FadeOut of the same duration.
 */
#include "stage/actions/FadeIn.h"

#include "stage/actions/ActionSupport.h"
#include "stage/actions/FadeOut.h"
#include "stage/base/Create.h"

namespace stage {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithOpacity(duration, 255); });
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

}  // namespace stage
