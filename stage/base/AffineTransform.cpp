/*
 * Builds, combines and inverts 2D affine maps and carries rectangles through them. The pair (a, b)
 * is the image of the x axis, (c, d) that of the y axis, and (tx, ty) is where the origin lands.
 */
#include "stage/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace stage {

AffineTransform AffineTransform::rotation(float radians) {
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0.f, 0.f};
}

AffineTransform AffineTransform::multiply(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Divides by the determinant: scale (2, 4) with offset (6, 8) has det 8 and inverts to scale (0.5,
// 0.25) with offset (-3, -2).
AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (det == 0.f || !std::isfinite(det)) return IDENTITY;
    float inv = 1.f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Maps all four corners, since after a rotation any of them can be the extreme one.
Rect AffineTransform::apply(const Rect& rect) const {
    Vec2 p[4] = {apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
                 apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace stage
