#pragma once

#include "stage/actions/ScaleTo.h"

namespace stage {

// Multiplies the target's scale by the given factors over the duration.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

  protected:
    ScaleBy() = default;
};

}  // namespace stage
