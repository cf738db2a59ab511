#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Turns the target by an angle in degrees (clockwise positive), without wrapping.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  protected:
    RotateBy() = default;

  private:
    float _deltaAngle = 0;
    float _startAngle = 0;
};

}  // namespace stage
