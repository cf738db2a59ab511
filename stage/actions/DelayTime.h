#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

// Does nothing for its duration; a duration of 0 completes on the first step.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);

    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

  protected:
    DelayTime() = default;
};

}  // namespace stage
