/*
 * Draws part of a sprite according to a percentage, either as a growing bar or as a clockwise
 * sweep. The sprite is retained as a source of quad, texture, colour and blending, and is not
 * added as a child. Each draw builds a polygon in unit coordinates, where (0, 0) is the sprite's
 * bottom left and (1, 1) its top right, cuts it into a triangle fan, and maps the points onto the
 * sprite's quad.
 */
#include "stage/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "stage/render/Texture2D.h"
#include "stage/scene/SceneChanges.h"
#include "stage/sprites/Sprite.h"

namespace stage {

namespace {
constexpr float kTwoPi = 6.28318530717959f;

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// Angle of direction (dx, dy) measured clockwise from straight up, in [0, 2pi).
float clockwiseFromUp(float dx, float dy) {
    // The swapped arguments make up the zero angle and clockwise positive: right gives a quarter
    // turn, and left gives minus a quarter, which wraps to three quarters.
    float a = std::atan2(dx, dy);
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from m in direction d leaves the unit square.
Vec2 exitPoint(const Vec2& m, float dx, float dy) {
    // Takes the nearest border crossing. Directions under 1e-6 on an axis are skipped to avoid
    // dividing by almost zero. From (0.5, 0.5) straight up, t is 0.5 and the exit is (0.5, 1).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -m.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -m.y / dy);
    return Vec2(m.x + dx * t, m.y + dy * t);
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    // Retain before release, then take over the new sprite's size.
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
    setContentSize(_sprite ? _sprite->getContentSize() : Size(0, 0));
}

void ProgressTimer::setPercentage(float percentage) {
    SceneChanges::note();
    _percentage = std::min(100.0f, std::max(0.0f, percentage));
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    // exitPoint() relies on a start inside the unit square.
    _midpoint = Vec2(clamp01(m.x), clamp01(m.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    _barChangeRate = Vec2(clamp01(r.x), clamp01(r.y));
}

std::vector<Vec2> ProgressTimer::barPolygon() const {
    float a = _percentage / 100.0f;
    // Half the width: a rate of 0 keeps the axis full, a rate of 1 scales it with the percentage.
    // At 50 percent with midpoint (0, 0.5) and rate (1, 0), x runs from -0.25 to 0.25 and is
    // shifted to 0 to 0.5, while y covers 0 to 1, so the bar fills from the left.
    float hx = ((1 - _barChangeRate.x) + a * _barChangeRate.x) / 2;
    float hy = ((1 - _barChangeRate.y) + a * _barChangeRate.y) / 2;
    float x0 = _midpoint.x - hx, x1 = _midpoint.x + hx, y0 = _midpoint.y - hy, y1 = _midpoint.y + hy;
    // Shifted back inside the sprite when it sticks out.
    if (x0 < 0) x1 -= x0, x0 = 0;
    if (x1 > 1) x0 -= x1 - 1, x1 = 1;
    if (y0 < 0) y1 -= y0, y0 = 0;
    if (y1 > 1) y0 -= y1 - 1, y1 = 1;
    // Nothing to show, for instance at 0 percent with a rate of 1 on either axis.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return {};
    return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
}

std::vector<Vec2> ProgressTimer::radialPolygon() const {
    float sweep = _percentage / 100.0f * kTwoPi;
    if (sweep <= 0) return {};
    // Reversed sweeps are computed mirrored (x -> 1 - x) and mirrored back.
    Vec2 m = _reverse ? Vec2(1 - _midpoint.x, _midpoint.y) : _midpoint;
    // The fan starts at the midpoint, then the border point straight above it. At 25 percent from
    // the centre, the outline is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
    std::vector<Vec2> poly{m, exitPoint(m, 0, 1)};
    const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    std::vector<std::pair<float, Vec2>> passed;
    for (const Vec2& c : corners) {
        float angle = clockwiseFromUp(c.x - m.x, c.y - m.y);
        // Only corners strictly inside the sweep are added; one at angle 0 is already the starting
        // border point.
        if (angle > 0 && angle < sweep) passed.push_back({angle, c});
    }
    // Corners have to follow the sweep, or the outline would cross itself.
    std::sort(passed.begin(), passed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& p : passed) poly.push_back(p.second);
    poly.push_back(exitPoint(m, std::sin(sweep), std::cos(sweep)));
    if (_reverse)
        for (Vec2& p : poly) p.x = 1 - p.x;
    return poly;
}

Vertex ProgressTimer::at(const Vertex q[4], float nx, float ny) const {
    // Bilinear across the sprite's quad: corners are bottom-left, bottom-right, top-left, top-right.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    Vertex v;
    // Interpolates along the bottom and top edges by nx, then between them by ny. Texture
    // coordinates go the same way, so flipped or rotated ones in the quad carry over.
    float bx = lerp(q[0].x, q[1].x, nx), tx = lerp(q[2].x, q[3].x, nx);
    float by = lerp(q[0].y, q[1].y, nx), ty = lerp(q[2].y, q[3].y, nx);
    v.x = lerp(bx, tx, ny);
    v.y = lerp(by, ty, ny);
    float bu = lerp(q[0].u, q[1].u, nx), tu = lerp(q[2].u, q[3].u, nx);
    float bv = lerp(q[0].v, q[1].v, nx), tv = lerp(q[2].v, q[3].v, nx);
    v.u = lerp(bu, tu, ny);
    v.v = lerp(bv, tv, ny);
    return v;
}

std::vector<Vertex> ProgressTimer::buildTriangles() const {
    std::vector<Vertex> out;
    if (!_sprite) return out;
    Vertex quad[4];
    _sprite->getQuad(quad);
    std::vector<Vec2> poly = _type == Type::BAR ? barPolygon() : radialPolygon();
    // A fan around poly[0]: a bar's 4 points give 2 triangles. Writing the test as i + 1 also
    // keeps an empty polygon from wrapping the unsigned size.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        out.push_back(at(quad, poly[0].x, poly[0].y));
        out.push_back(at(quad, poly[i].x, poly[i].y));
        out.push_back(at(quad, poly[i + 1].x, poly[i + 1].y));
    }
    return out;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_sprite || !renderer->isDrawing()) return;
    std::vector<Vertex> triangles = buildTriangles();
    if (triangles.empty()) return;
    const Color3B& c = getDisplayedColor();
    const Color3B& s = _sprite->getColor();
    // Multiplies the timer's tint with the sprite's, 255 being neutral: 200 and 128 give 100.
    // Opacity is combined likewise.
    Color4B color(uint8_t(c.r * s.r / 255), uint8_t(c.g * s.g / 255), uint8_t(c.b * s.b / 255),
                  uint8_t(getDisplayedOpacity() * _sprite->getOpacity() / 255));
    for (Vertex& v : triangles) v.color = color;
    renderer->drawTriangles(_sprite->getTexture(), triangles.data(), triangles.size(), transform,
                            _sprite->getBlendFunc());
}

}  // namespace stage
