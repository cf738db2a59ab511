#pragma once

#include "stage/scene/Layer.h"

namespace stage {
class Sprite;
}

// "10 free spins": drops in, bobs three times, bursts and is gone after 1.9 s. Swallows touches.
class FreeSpinDialog : public stage::Layer {
  public:
    static FreeSpinDialog* create();
    bool init() override;

    stage::Sprite* getBanner() const { return _banner; }

  protected:
    FreeSpinDialog() = default;

  private:
    stage::Sprite* _banner = nullptr;  // child
};
