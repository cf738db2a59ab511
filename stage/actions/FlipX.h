#pragma once

#include "stage/scene/ActionInstant.h"

namespace stage {

// Sets a sprite's flipped-X flag.
class FlipX : public ActionInstant {
  public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override;
    FlipX* reverse() const override;
    void update(float t) override;

  private:
    FlipX() = default;
    bool _flipped = false;
};

}  // namespace stage
