/*
 * Declares a scene node that holds flat-coloured geometry as one flat vertex list and hands it to
 * the renderer through the draw override. Shapes are described by points in node space with float
 * colours, while the private helpers work on single triangles and circle fans with byte colours.
 * One blend function is stored for the whole node, not per shape.
 */
#pragma once

#include <vector>

#include "stage/render/BlendFunc.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Node.h"

namespace stage {

// Plain-colour shapes kept as triangles in node space until clear().
class DrawNode : public Node {
  public:
    static DrawNode* create();

    // A thick line with round ends; radius is half its width.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);  // one point wide
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);  // outline
    // Convex polygon; borderWidth 0 draws no border.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                         const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool lineToCenter,
                    const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Three consecutive vertices form one triangle, so 12 stored vertices count as 4.
    size_t getTriangleCount() const { return _triangles.size() / 3; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  private:
    void triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    // Takes its range in radians, as a start and an end, rather than a single angle.
    void fan(const Vec2& center, float radius, float fromRadians, float toRadians, unsigned segments,
             const Color4B& color);

    // Must grow by whole triangles, or the count and the grouping of later vertices shift.
    std::vector<Vertex> _triangles;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace stage
