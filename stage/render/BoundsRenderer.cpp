/*
 * Folds the vertices of both draw calls, moved to world space, into one running box; texture,
 * blend and alpha are ignored, so fully transparent geometry widens it too.
 */
#include "stage/render/BoundsRenderer.h"

#include <algorithm>

namespace stage {

void BoundsRenderer::drawTriangles(Texture2D*, const Vertex* vertices, size_t count, const AffineTransform& t,
                                   const BlendFunc&) {
    add(vertices, count, t);
}

void BoundsRenderer::drawQuads(Texture2D*, const Vertex* vertices, size_t quads, const AffineTransform& t,
                               const BlendFunc&) {
    add(vertices, quads * 4, t);
}

void BoundsRenderer::add(const Vertex* vertices, size_t count, const AffineTransform& t) {
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = t.apply(Vec2(vertices[i].x, vertices[i].y));
        // The first point sets all four limits, since starting from 0 would stretch the box to the
        // origin: (5, 5) and (8, 9) give a 3 by 4 box at (5, 5).
        if (_empty) {
            _minX = _maxX = p.x;
            _minY = _maxY = p.y;
            _empty = false;
            continue;
        }
        _minX = std::min(_minX, p.x), _maxX = std::max(_maxX, p.x);
        _minY = std::min(_minY, p.y), _maxY = std::max(_maxY, p.y);
    }
}

Rect BoundsRenderer::getBounds() const {
    return _empty ? Rect::ZERO : Rect(_minX, _minY, _maxX - _minX, _maxY - _minY);
}

}  // namespace stage
