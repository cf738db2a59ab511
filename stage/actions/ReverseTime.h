#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Plays an action backwards in time: update(t) gives it 1 - t.
class ReverseTime : public ActionInterval {
  public:
    static ReverseTime* create(FiniteTimeAction* action);

    ~ReverseTime() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ReverseTime* clone() const override;
    ReverseTime* reverse() const override;  // plays the action forwards again

  protected:
    ReverseTime() = default;

  private:
    bool initWithAction(FiniteTimeAction* action);

    FiniteTimeAction* _inner = nullptr;
    bool _running = false;
};

}  // namespace stage
