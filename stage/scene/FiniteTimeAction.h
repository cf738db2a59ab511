#pragma once

#include "stage/scene/Action.h"

namespace stage {

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return _duration; }
    void setDuration(float duration);
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

  protected:
    FiniteTimeAction() = default;
    float _duration = 0.f;
};

}  // namespace stage
