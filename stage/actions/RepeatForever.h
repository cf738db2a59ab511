#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Runs an action again and again; never done. It steps its action itself, and time that overshoots
// the end of a round flows into the next one, so there is no drift. Not a finite action: it cannot
// be placed in a Sequence.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    bool isLooping() const override { return true; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;  // nullptr when the action has no reverse

    ActionInterval* getInnerAction() const { return _inner; }

  protected:
    RepeatForever() = default;

  private:
    bool initWithAction(ActionInterval* action);
    void _startNextRound();

    ActionInterval* _inner = nullptr;
    bool _running = false;
};

}  // namespace stage
