/*
 * Supplies what backends inherit: a solid rectangle becomes one untextured quad for the virtual
 * drawQuads(), and the other calls do nothing until overridden.
 */
#include "stage/render/Renderer.h"

namespace stage {

void Renderer::drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) {
    Vertex q[4];
    // The corner order is the one drawQuads() expects; with the last two swapped, the quad's two
    // triangles would overlap and leave part of the rectangle empty.
    q[0].x = rect.getMinX(), q[0].y = rect.getMinY();
    q[1].x = rect.getMaxX(), q[1].y = rect.getMinY();
    q[2].x = rect.getMinX(), q[2].y = rect.getMaxY();
    q[3].x = rect.getMaxX(), q[3].y = rect.getMaxY();
    for (Vertex& v : q) v.color = color;
    drawQuads(nullptr, q, 1, transform, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void Renderer::drawTriangles(Texture2D*, const Vertex*, size_t, const AffineTransform&, const BlendFunc&) {}
void Renderer::drawQuads(Texture2D*, const Vertex*, size_t, const AffineTransform&, const BlendFunc&) {}
void Renderer::pushScissor(const Rect&) {}
void Renderer::popScissor() {}
void Renderer::beginClip(const Rect*) {}
void Renderer::beginClipStencil(float) {}
void Renderer::endClip(bool) {}

}  // namespace stage
