#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// A camera orbiting the target, seen in 2D: the target turns about an axis through its anchor point
// in its own plane. Zenith angle z turns it about the vertical axis when the azimuth x is 0 (its
// width shrinks by cos z, mirrored when negative) and about the horizontal axis when x is 90. Angles
// are absolute degrees; the view stays when the action ends. The radius has no visible effect.
class OrbitCamera : public ActionInterval {
  public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;

  protected:
    OrbitCamera() = default;

  private:
    float _radius = 0, _deltaRadius = 0;
    float _angleZ = 0, _deltaAngleZ = 0;
    float _angleX = 0, _deltaAngleX = 0;
    float _baseScaleX = 1, _baseScaleY = 1;  // the target's scale without any camera turn
};

}  // namespace stage
