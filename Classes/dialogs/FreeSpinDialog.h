#pragma once

#include "stage/scene/Layer.h"

namespace stage {
class Sprite;
}

// "10 free spins": drops in, bobs three times, bursts and is gone after 1.9 s. Swallows touches;
// a tap ends it at once.
class FreeSpinDialog : public stage::Layer {
  public:
    static FreeSpinDialog* create();
    bool init() override;

    stage::Sprite* getBanner() const { return _banner; }
    // Gone from its parent now (once).
    void endNow();

  protected:
    FreeSpinDialog() = default;

  private:
    stage::Sprite* _banner = nullptr;  // child
};
