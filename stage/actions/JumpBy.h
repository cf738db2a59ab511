#pragma once

#include "stage/actions/StackablePositionAction.h"

namespace stage {

// Moves the target by a delta in parabolic hops of the given height (stackable with other movers).
class JumpBy : public StackablePositionAction {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  protected:
    JumpBy() = default;
    bool initWithJump(float duration, const Vec2& delta, float height, int jumps);

    Vec2 _delta;
    float _height = 0;
    int _jumps = 1;
};

}  // namespace stage
