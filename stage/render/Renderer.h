#pragma once

#include <cstddef>
#include <cstdint>

#include "stage/base/AffineTransform.h"
#include "stage/base/Color.h"
#include "stage/base/Rect.h"
#include "stage/render/BlendFunc.h"
#include "stage/render/ViewMapping.h"

namespace stage {

class Texture2D;

// One vertex of a textured triangle, in the drawing node's own space (points, y up).
// Texture coordinates are 0..1 of the whole texture, v downward (image space).
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// Where a frame is drawn. The director calls beginFrame, visits the running scene (nodes draw through
// the renderer) and calls endFrame. Nodes hand triangles in their own space with their node-to-world
// transform; a backend maps world design points to frame pixels. Every drawing call is a no-op here,
// which makes the headless NullRenderer complete.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void endFrame() = 0;

    // False for the headless backend: nodes may skip building vertices.
    virtual bool isDrawing() const { return false; }
    // True when every frame must be drawn even if nothing changed (it is read back, say).
    virtual bool needsEveryFrame() const { return false; }

    // A filled rectangle given in the node space of transform (colour layers, fades).
    virtual void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color);
    // Triangles, three vertices each. A null texture draws plain colour.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                               const AffineTransform& transform, const BlendFunc& blend);
    // Quads, four vertices each in the order bottom-left, bottom-right, top-left, top-right.
    virtual void drawQuads(Texture2D* texture, const Vertex* vertices, size_t quadCount,
                           const AffineTransform& transform, const BlendFunc& blend);

    // Scissor rectangles in world design points; nested ones intersect.
    virtual void pushScissor(const Rect& worldRect);
    virtual void popScissor();

    // Stencil clipping: beginClip(), draw the content, beginClipStencil(threshold), draw the stencil,
    // endClip(inverted). Only content where the stencil's alpha exceeds the threshold stays
    // (threshold >= 1: wherever the stencil draws at all); inverted keeps the rest instead.
    // stencilBounds (world design points), when given, is where the stencil draws: nothing outside it
    // can show, so only that part of the frame is masked (not for inverted clipping).
    virtual void beginClip(const Rect* stencilBounds = nullptr);
    virtual void beginClipStencil(float alphaThreshold);
    virtual void endClip(bool inverted);

    // Batches sent to the backend in the last finished frame.
    unsigned getDrawCallsLastFrame() const { return _drawCallsLastFrame; }

    // Set by the director (see ViewMapping).
    void setViewMapping(const ViewMapping& mapping) { _viewMapping = mapping; }
    const ViewMapping& getViewMapping() const { return _viewMapping; }

  protected:
    ViewMapping _viewMapping;
    unsigned _drawCalls = 0;
    unsigned _drawCallsLastFrame = 0;
};

}  // namespace stage
