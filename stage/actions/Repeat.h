#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Runs an action a number of times. Each round ends with update(1) and a stop, and the next round
// starts the action again, so it takes its start values afresh (a repeated MoveBy adds up).
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;  // nullptr when the action has no reverse

    FiniteTimeAction* getInnerAction() const { return _inner; }

  protected:
    Repeat() = default;

  private:
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    bool _finishRound();

    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _completed = 0;
    bool _innerRunning = false;
    bool _running = false;
};

}  // namespace stage
