#pragma once

#include "stage/actions/FadeTo.h"

namespace stage {

// Fades the target in to opacity 255 from its current opacity (set the opacity first to fade from it).
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut

  protected:
    FadeIn() = default;
};

}  // namespace stage
