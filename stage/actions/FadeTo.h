#pragma once

#include <cstdint>

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Fades the target from its current opacity to the given one (0...255), through setOpacity.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // nullptr: an absolute fade has no reverse

  protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t _toOpacity = 255;

  private:
    uint8_t _fromOpacity = 255;
};

}  // namespace stage
