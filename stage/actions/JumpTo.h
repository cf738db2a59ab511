#pragma once

#include "stage/actions/JumpBy.h"

namespace stage {

// Jumps the target to a position: the delta is taken at start from where the target then is.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;  // nullptr: an absolute jump has no reverse

  protected:
    JumpTo() = default;

  private:
    Vec2 _endPosition;
};

}  // namespace stage
