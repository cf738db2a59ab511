/*
 * A relative tint: it stores only deltas until it starts, so one set of amounts can be applied to
 * any start colour and reversed by negation.
 */
#pragma once

#include <cstdint>

#include "stage/scene/ActionInterval.h"
#include "stage/scene/Node.h"

namespace stage {

// Changes the target's colour by signed amounts per channel.
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  protected:
    TintBy() = default;

  private:
    // Signed and wider than a byte, since a change can span -255 to 255.
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _from;
};

}  // namespace stage
