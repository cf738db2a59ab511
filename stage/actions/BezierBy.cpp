/*
 * Evaluates a cubic curve per axis and passes the result to writeOffset() as an offset from the
 * start. The stored points are relative, so clones and reversed copies can be built without a
 * target.
 */
#include "stage/actions/BezierBy.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {
namespace {

// B(t) with P0 = 0.
float bezierAt(float c1, float c2, float end, float t) {
    // For c1 = 0, c2 = 10, end = 10 and t = 0.5 the terms are 0 + 3.75 + 1.25 = 5.
    float u = 1 - t;
    return 3 * t * u * u * c1 + 3 * t * t * u * c2 + t * t * t * end;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    return makeAutoreleased(action, [&](auto* a) { return a->initWithConfig(duration, config); });
}

bool BezierBy::initWithConfig(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

void BezierBy::update(float t) {
    const BezierConfig& c = _config;
    writeOffset(Vec2(bezierAt(c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                     bezierAt(c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t)));
}

BezierBy* BezierBy::clone() const {
    return create(getDuration(), _config);
}

BezierBy* BezierBy::reverse() const {
    // The same path run backwards from its end: every point relative to the end.
    const BezierConfig& c = _config;
    // The control points also swap places: 1, 3 with end 4 on one axis become -1, -3 with end -4.
    Vec2 back(-c.endPosition.x, -c.endPosition.y);
    return create(getDuration(), {c.controlPoint_2 + back, c.controlPoint_1 + back, back});
}

}  // namespace stage
