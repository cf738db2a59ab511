#pragma once

#include "stage/render/Renderer.h"

namespace stage {

// Headless: draws nothing, counts frames.
class NullRenderer : public Renderer {
  public:
    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    unsigned getFramesDrawn() const { return _frames; }

  private:
    unsigned _frames = 0;
};

}  // namespace stage
