#pragma once

#include "stage/scene/Layer.h"

namespace stage {

// A layer filled with one colour; its opacity is the colour's alpha (and what fade actions change).
class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);  // the size of the design resolution
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  protected:
    LayerColor() = default;
};

}  // namespace stage
