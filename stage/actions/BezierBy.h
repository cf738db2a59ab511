#pragma once

#include "stage/actions/StackablePositionAction.h"

namespace stage {

// Control points and end of a cubic Bezier path; the start is the target's position.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Moves the target along a cubic Bezier whose points are relative to the start (stackable).
class BezierBy : public StackablePositionAction {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);

    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

  protected:
    BezierBy() = default;
    bool initWithConfig(float duration, const BezierConfig& config);

    BezierConfig _config;  // relative to the start position
};

}  // namespace stage
