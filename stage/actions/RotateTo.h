#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Turns the target to an angle in degrees, the short way round for targets in the usual range.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // nullptr: an absolute turn has no reverse

  protected:
    RotateTo() = default;

  private:
    float _endAngle = 0;
    float _startAngle = 0;
    float _diff = 0;
};

}  // namespace stage
