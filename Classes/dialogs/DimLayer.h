#pragma once

namespace stage {
class LayerColor;
}

// The black layer a dialog dims the screen with: the design size at the screen's bottom-left corner
// (so that it covers the margins beside the layout area too), fully transparent at first.
class DimLayer {
  public:
    static stage::LayerColor* create();

  private:
    DimLayer() = delete;
};
