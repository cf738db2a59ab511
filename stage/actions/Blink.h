#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Blinks the target a number of times; its visibility from before the start comes back at stop.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

  protected:
    Blink() = default;

  private:
    int _blinks = 1;
    bool _originalVisible = true;
};

}  // namespace stage
