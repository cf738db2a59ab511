#pragma once

#include "stage/actions/FadeTo.h"

namespace stage {

// Fades the target out to opacity 0 from its current opacity (set the opacity first to fade from it).
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn

  protected:
    FadeOut() = default;
};

}  // namespace stage
