#pragma once

#include <cstdint>

#include "stage/scene/ActionInterval.h"
#include "stage/scene/Node.h"

namespace stage {

// Tints the target from its current colour to the given one.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;  // nullptr: an absolute tint has no reverse

  protected:
    TintTo() = default;

  private:
    Color3B _to;
    Color3B _from;
};

}  // namespace stage
