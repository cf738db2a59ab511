#pragma once

#include "stage/scene/Layer.h"

namespace stage {
class LayerColor;
class Sprite;
}  // namespace stage

// The mega-win banner over a coin rain. It cannot be closed: it swallows every touch and leaves by
// itself after 5 s (gone at 5.2 s), or at once on a tap.
class MegaWinDialog : public stage::Layer {
  public:
    static constexpr float kShown = 5.0f;
    static constexpr float kBurst = 0.2f;
    static constexpr uint8_t kDim = 100;

    static MegaWinDialog* create();
    bool init() override;

    stage::Sprite* getBanner() const { return _banner; }
    stage::LayerColor* getDim() const { return _dim; }
    // Gone from its parent now (once).
    void endNow();

  protected:
    MegaWinDialog() = default;

  private:
    void _show();
    void _dismiss();

    stage::Sprite* _banner = nullptr;   // child
    stage::LayerColor* _dim = nullptr;  // child
};
