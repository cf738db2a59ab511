#pragma once

#include "stage/actions/StackablePositionAction.h"

namespace stage {

// Moves the target by a delta (stackable with other movers).
class MoveBy : public StackablePositionAction {
  public:
    static MoveBy* create(float duration, const Vec2& delta);

    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    MoveBy() = default;
    bool initWithDelta(float duration, const Vec2& delta);

    Vec2 _delta;
};

}  // namespace stage
