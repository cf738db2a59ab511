#pragma once

#include "stage/base/Size.h"
#include "stage/base/Vec2.h"

namespace stage {

// An axis-aligned rectangle: origin is the bottom-left corner (y up).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges inclusive, as hit tests on content boxes expect.
    bool containsPoint(const Vec2& point) const;
    // Touching edges do not intersect.
    bool intersectsRect(const Rect& other) const;
    Rect unionWithRect(const Rect& other) const;
    bool equals(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator==(const Rect& other) const { return equals(other); }

    static const Rect ZERO;
};

inline const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};

}  // namespace stage
