#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Runs an action on another node, as part of this action's timeline (so one sequence can drive
// several nodes). The other node is retained while this action exists.
class TargetedAction : public ActionInterval {
  public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);

    ~TargetedAction() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;  // nullptr when the action has no reverse

    Node* getForcedTarget() const { return _forcedTarget; }

  protected:
    TargetedAction() = default;

  private:
    bool initWithTarget(Node* target, FiniteTimeAction* action);

    Node* _forcedTarget = nullptr;
    FiniteTimeAction* _inner = nullptr;
    bool _running = false;
};

}  // namespace stage
