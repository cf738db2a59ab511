#pragma once

#include <functional>

#include "stage/scene/ActionInstant.h"

namespace stage {

// Calls a function when reached; never inside runAction, always at the target's next action step.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

  protected:
    explicit CallFunc(std::function<void()> function);

  private:
    std::function<void()> _function;
};

}  // namespace stage
