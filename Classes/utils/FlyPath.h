#pragma once

#include <vector>

#include "stage/actions/BezierBy.h"
#include "stage/base/Vec2.h"

namespace stage {
class FiniteTimeAction;
}

// One hand-drawn chain of cubic Bezier segments from a reference start to a reference end, in the
// layout area. A flight between two other points stretches the drawing independently along x and y,
// so the same shape joins any pair of points.
class FlyPath {
  public:
    FlyPath(const stage::Vec2& start, const stage::Vec2& end, std::vector<stage::BezierConfig> segments);

    // The drawn chains; top is the layout height, the drawings being measured down from it.
    static FlyPath coins(float top);
    static FlyPath gems(float top);
    static FlyPath evils(float top);
    static FlyPath slots(float top);
    // Not stretched: the experience flight from the spin panel to the level badge.
    static FlyPath panel(float top);

    const stage::Vec2& getStart() const { return _start; }
    const stage::Vec2& getEnd() const { return _end; }
    const std::vector<stage::BezierConfig>& getSegments() const { return _segments; }

    // P -> (P - start) * k + from per axis, with k = (to - from) / (end - start).
    stage::Vec2 map(const stage::Vec2& point, const stage::Vec2& from, const stage::Vec2& to) const;
    std::vector<stage::BezierConfig> mapped(const stage::Vec2& from, const stage::Vec2& to) const;
    // One Bezier move of segmentTime per mapped segment.
    std::vector<stage::FiniteTimeAction*> moves(const stage::Vec2& from, const stage::Vec2& to,
                                                float segmentTime) const;

  private:
    stage::Vec2 _start;
    stage::Vec2 _end;
    std::vector<stage::BezierConfig> _segments;
};
