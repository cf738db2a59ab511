#pragma once

#include "stage/actions/MoveBy.h"

namespace stage {

// Moves the target to a position: the delta is taken at start from where the target then is.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;  // nullptr: an absolute move has no reverse

  protected:
    MoveTo() = default;

  private:
    Vec2 _endPosition;
};

}  // namespace stage
