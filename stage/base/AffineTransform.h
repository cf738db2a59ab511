#pragma once

#include "stage/base/Rect.h"
#include "stage/base/Vec2.h"

namespace stage {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aa, float bb, float cc, float dd, float x, float y)
        : a(aa), b(bb), c(cc), d(dd), tx(x), ty(y) {}

    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    // Counter-clockwise by the mathematical angle in radians.
    static AffineTransform rotation(float radians);

    // this · other: other is applied first, then this (world = parent · local).
    AffineTransform multiply(const AffineTransform& other) const;
    AffineTransform operator*(const AffineTransform& other) const { return multiply(other); }
    // The identity when the map is singular (a node scaled to zero has no inverse).
    AffineTransform invert() const;
    Vec2 apply(const Vec2& point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // Axis-aligned bounds of the mapped rectangle.
    Rect apply(const Rect& rect) const;
    bool isIdentity() const { return *this == IDENTITY; }
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace stage
