#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Base of the easing wrappers: same duration as the wrapped action, whose update gets the eased
// time. A reversed ease plays the mirrored curve, 1 - f(1 - t), over the reversed action, so it
// passes back through exactly the states the forward one went through.
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return _inner; }

  protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action, bool mirrored);
    virtual float ease(float t) const = 0;
    bool isMirrored() const { return _mirrored; }

  private:
    ActionInterval* _inner = nullptr;
    bool _mirrored = false;
    bool _running = false;
};

}  // namespace stage
