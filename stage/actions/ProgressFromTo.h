#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

// Moves a progress timer's percentage from one given value to another.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

  private:
    ProgressFromTo() = default;
    float _from = 0;
    float _to = 0;
};

}  // namespace stage
