#pragma once

#include <functional>

#include "stage/scene/ActionInstant.h"

namespace stage {

class Node;

// Like CallFunc, passing the action's target to the function.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);

    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

  protected:
    explicit CallFuncN(std::function<void(Node*)> function);

  private:
    std::function<void(Node*)> _function;
};

}  // namespace stage
