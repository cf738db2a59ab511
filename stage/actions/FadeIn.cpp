#include "stage/actions/FadeIn.h"

#include "stage/actions/ActionSupport.h"
#include "stage/actions/FadeOut.h"

namespace stage {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return detail::autoreleased(action, action->initWithOpacity(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

}  // namespace stage
