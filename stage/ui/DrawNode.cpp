/*
 * Turns lines, discs, rectangles and polygons into one growing list of coloured triangles, which
 * draw hands to the renderer in a single call. Each shape ends up in triangle, where vertices are
 * added and the scene change is noted. Shapes stay in the order they were added until clear. The
 * node's colour and opacity go into a copy at draw time, so the stored colours keep their values.
 */
#include "stage/ui/DrawNode.h"
#include "stage/scene/SceneChanges.h"

#include <cmath>

namespace stage {

namespace {
constexpr float kPi = 3.14159265358979f;

// Clamps to 0..1 and rounds: 0.5 gives 127.5 and becomes 128, 1.2 becomes 255.
Color4B bytes(const Color4F& c) {
    auto b = [](float v) {
        return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255));
    };
    return Color4B(b(c.r), b(c.g), b(c.b), b(c.a));
}
}  // namespace

DrawNode* DrawNode::create() {
    auto* n = new DrawNode();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

void DrawNode::triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    SceneChanges::note();
    for (const Vec2* p : {&a, &b, &c}) {
        Vertex v;
        v.x = p->x;
        v.y = p->y;
        v.color = color;
        _triangles.push_back(v);
    }
}

void DrawNode::fan(const Vec2& center, float radius, float from, float to, unsigned segments,
                   const Color4B& color) {
    // Keeps the division below from dividing by zero.
    if (segments == 0) segments = 1;
    float step = (to - from) / segments;
    for (unsigned i = 0; i < segments; ++i) {
        // Both angles are computed from the index, so the end of one triangle is exactly the start
        // of the next and no gap opens.
        float a0 = from + step * i, a1 = from + step * (i + 1);
        triangle(center, Vec2(center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)),
                 Vec2(center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)), color);
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& colorF) {
    Color4B color = bytes(colorF);
    float dx = to.x - from.x, dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // The normal, scaled to radius. From (0,0) to (10,0) with radius 2 it is (0,2), and the
    // corners are (0,2), (0,-2), (10,-2) and (10,2). At length 0 it stays (0,radius), and the two
    // caps form a full disc.
    float nx = 0, ny = radius;
    if (length > 0) nx = -dy / length * radius, ny = dx / length * radius;
    Vec2 a(from.x + nx, from.y + ny), b(from.x - nx, from.y - ny), c(to.x - nx, to.y - ny),
        d(to.x + nx, to.y + ny);
    triangle(a, b, c, color);
    triangle(a, c, d, color);
    // Round caps: half discs turned away from the segment.
    float angle = std::atan2(ny, nx);
    // In that example angle is 90 degrees: this cap runs from 90 to 270, on the left, and the next
    // from -90 to 90, on the right.
    fan(from, radius, angle, angle + kPi, 12, color);
    fan(to, radius, angle - kPi, angle, 12, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Color4B c = bytes(color);
    float dx = to.x - from.x, dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Without a length there is no direction to divide by, so nothing is drawn.
    if (length <= 0) return;
    // Half a unit to each side makes the line one unit wide in node space, so it scales with the
    // node.
    float nx = -dy / length * 0.5f, ny = dx / length * 0.5f;
    Vec2 a(from.x + nx, from.y + ny), b(from.x - nx, from.y - ny), e(to.x - nx, to.y - ny),
        d(to.x + nx, to.y + ny);
    triangle(a, b, e, c);
    triangle(a, e, d, c);
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    Vec2 corners[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    Vec2 corners[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSolidPoly(const Vec2* v, int count, const Color4F& color) {
    if (!v || count < 3) return;
    Color4B c = bytes(color);
    // A fan around the first point: five points give (0,1,2), (0,2,3) and (0,3,4). This fills
    // convex outlines.
    for (int i = 1; i + 1 < count; ++i) triangle(v[0], v[i], v[i + 1], c);
}

void DrawNode::drawPolygon(const Vec2* v, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    drawSolidPoly(v, count, fill);
    if (!v || count < 2 || borderWidth <= 0) return;
    // The modulo closes the outline from the last point to the first. borderWidth is passed as the
    // radius, so the border reaches that far to either side of the edge.
    for (int i = 0; i < count; ++i) drawSegment(v[i], v[(i + 1) % count], borderWidth, border);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                               const Color4F& color) {
    // Over a full turn, angle only decides where the corners of the outline lie.
    fan(center, radius, angle, angle + 2 * kPi, segments, bytes(color));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool lineToCenter,
                          const Color4F& color) {
    if (segments == 0) segments = 1;
    // With 4 segments, radius 10 and angle 0 the corners lie at (10,0), (0,10), (-10,0) and
    // (0,-10) from the center.
    float step = 2 * kPi / segments;
    for (unsigned i = 0; i < segments; ++i) {
        float a0 = angle + step * i, a1 = a0 + step;
        drawLine(Vec2(center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)),
                 Vec2(center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)), color);
    }
    if (lineToCenter)
        drawLine(center, Vec2(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)),
                 color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0, 32, color);
}

void DrawNode::clear() {
    SceneChanges::note();
    _triangles.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_triangles.empty() || !renderer->isDrawing()) return;
    uint8_t opacity = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    // White at full opacity would change no vertex, so the list is drawn without a copy.
    if (opacity == 255 && tint.r == 255 && tint.g == 255 && tint.b == 255) {
        renderer->drawTriangles(nullptr, _triangles.data(), _triangles.size(), transform, _blend);
        return;
    }
    std::vector<Vertex> tinted(_triangles);
    for (Vertex& v : tinted) {
        // Integer scaling that rounds down: 200 with a tint of 128 gives 25600 / 255 = 100. A
        // factor of 255 changes nothing.
        v.color.r = uint8_t(v.color.r * tint.r / 255);
        v.color.g = uint8_t(v.color.g * tint.g / 255);
        v.color.b = uint8_t(v.color.b * tint.b / 255);
        v.color.a = uint8_t(v.color.a * opacity / 255);
    }
    renderer->drawTriangles(nullptr, tinted.data(), tinted.size(), transform, _blend);
}

}  // namespace stage
