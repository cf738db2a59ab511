#pragma once

#include "stage/scene/ActionInstant.h"
#include "stage/scene/Node.h"

namespace stage {

// Puts the target at a position at once.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);

    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

  protected:
    explicit Place(const Vec2& position) : _position(position) {}

  private:
    Vec2 _position;
};

}  // namespace stage
