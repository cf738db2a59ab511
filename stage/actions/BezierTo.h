#pragma once

#include "stage/actions/BezierBy.h"

namespace stage {

// Moves the target along a cubic Bezier given in absolute (parent-space) points.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;  // nullptr: an absolute path has no reverse

  protected:
    BezierTo() = default;

  private:
    BezierConfig _absolute;
};

}  // namespace stage
