#pragma once

#include "stage/render/Renderer.h"

namespace stage {

// Draws nothing; measures the world-space box of everything a subtree would draw (a clipping
// node's stencil, so that only that part of the frame is masked).
class BoundsRenderer : public Renderer {
  public:
    void beginFrame(const Color4B&) override { reset(); }
    void endFrame() override {}
    bool isDrawing() const override { return true; }
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const AffineTransform& transform, const BlendFunc& blend) override;
    void drawQuads(Texture2D* texture, const Vertex* vertices, size_t quadCount,
                   const AffineTransform& transform, const BlendFunc& blend) override;

    void reset() { _empty = true; }
    bool isEmpty() const { return _empty; }
    Rect getBounds() const;  // Rect::ZERO when nothing was drawn

  private:
    void add(const Vertex* vertices, size_t count, const AffineTransform& transform);
    bool _empty = true;
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
};

}  // namespace stage
