#pragma once

#include "stage/base/AffineTransform.h"
#include "stage/base/Color.h"
#include "stage/base/Rect.h"

namespace stage {

// Where a frame is drawn. The director calls beginFrame, visits the running scene (nodes draw through
// the renderer) and calls endFrame.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void endFrame() = 0;
    // A filled rectangle given in the node space of transform (colour layers, fades).
    virtual void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) {
        (void)transform;
        (void)rect;
        (void)color;
    }
};

}  // namespace stage
