#pragma once

#include "stage/scene/Layer.h"

namespace stage {
class LayerColor;
class Sprite;
}  // namespace stage

// The five-of-a-kind banner: drops in, bobs, sinks away and is gone after 3.9 s. Swallows touches; a
// tap ends it at once.
class FiveAKindDialog : public stage::Layer {
  public:
    static constexpr uint8_t kDim = 100;
    static constexpr float kRain = 3.0f;

    static FiveAKindDialog* create();
    bool init() override;

    stage::Sprite* getBanner() const { return _banner; }
    stage::LayerColor* getDim() const { return _dim; }
    // Gone from its parent now (once).
    void endNow();

  protected:
    FiveAKindDialog() = default;

  private:
    stage::Sprite* _banner = nullptr;   // child
    stage::LayerColor* _dim = nullptr;  // child
};
