#pragma once

#include "stage/scene/ActionInstant.h"

namespace stage {

// Sets a sprite's flipped-Y flag.
class FlipY : public ActionInstant {
  public:
    static FlipY* create(bool flipped);
    FlipY* clone() const override;
    FlipY* reverse() const override;
    void update(float t) override;

  private:
    FlipY() = default;
    bool _flipped = false;
};

}  // namespace stage
