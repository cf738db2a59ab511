#pragma once

#include "stage/scene/FiniteTimeAction.h"

namespace stage {

// A zero-length action: its one step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

  protected:
    ActionInstant() = default;
    bool _done = false;
};

}  // namespace stage
