#pragma once

#include "stage/scene/ActionInterval.h"
#include "stage/scene/Node.h"

namespace stage {

// Base of the actions that move their target. Each remembers the position it wrote last and first
// takes over any change made meanwhile by someone else, so concurrent movers add up and direct
// setPosition calls are kept.
class StackablePositionAction : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;

  protected:
    StackablePositionAction() = default;
    void writeOffset(const Vec2& offsetFromStart);
    const Vec2& getStartPosition() const { return _startPosition; }

  private:
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

}  // namespace stage
