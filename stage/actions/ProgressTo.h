#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

// Moves a progress timer's percentage from its current value to a target.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;  // nullptr: there is no start value to go back to
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    ProgressTo() = default;
    float _to = 0;
    float _from = 0;
};

}  // namespace stage
