#pragma once

#include "stage/scene/Action.h"

namespace stage {

class Node;

// Runs an action faster (speed > 1) or slower; the speed may change while it runs.
class Speed : public Action {
  public:
    static Speed* create(Action* action, float speed);

    ~Speed() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;  // nullptr when the action has no reverse

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    Action* getInnerAction() const { return _inner; }

  protected:
    Speed() = default;

  private:
    bool initWithAction(Action* action, float speed);

    Action* _inner = nullptr;
    float _speed = 1;
    bool _running = false;
};

}  // namespace stage
