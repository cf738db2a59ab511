#pragma once

#include "stage/scene/ActionInterval.h"
#include "stage/scene/Node.h"

namespace stage {

// Shakes the target around its start position: every update adds one frame (1/60 s) to its own
// timer, and whenever the timer reaches the interval the target jumps to the start plus a random
// offset within the strengths. It counts in update, so it also works inside containers. However it
// ends (done, stopped early, or stopped with its container), the target goes back to the start.
class Shake : public ActionInterval {
  public:
    static Shake* create(float duration, float strengthX, float strengthY, float interval);
    static Shake* create(float duration, float strength, float interval);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Shake* clone() const override;
    Shake* reverse() const override;

  protected:
    Shake() = default;

  private:
    float _strengthX = 0, _strengthY = 0;
    float _interval = 0;
    float _timer = 0;
    Vec2 _startPosition;
    bool _running = false;
};

}  // namespace stage
