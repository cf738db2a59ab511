/*
 * Hit, overlap and union tests on rectangles, all worked out from their min and max edges.
 */
#include "stage/base/Rect.h"

#include <algorithm>

namespace stage {

bool Rect::containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

// Strict comparisons: spans 0..1 and 1..2 fail because 1 < 1 is false.
bool Rect::intersectsRect(const Rect& other) const {
    return getMinX() < other.getMaxX() && other.getMinX() < getMaxX() && getMinY() < other.getMaxY() &&
           other.getMinY() < getMaxY();
}

// Covers any gap too: x spans 0..1 and 3..4 give 0..4. An empty rectangle still counts with its
// origin.
Rect Rect::unionWithRect(const Rect& other) const {
    float minX = std::min(getMinX(), other.getMinX());
    float minY = std::min(getMinY(), other.getMinY());
    float maxX = std::max(getMaxX(), other.getMaxX());
    float maxY = std::max(getMaxY(), other.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace stage
