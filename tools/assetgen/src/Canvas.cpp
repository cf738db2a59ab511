/*
 * Rasterises antialiased shapes, glows and text into a 32-bit ARGB surface on the CPU. A shape is
 * a function giving the signed distance in pixels from a point to its edge, negative inside;
 * fillShape samples it at pixel centres, turns it into coverage and picks the row's colour. Glows
 * and copied surfaces compute their own alpha instead. All of these end in blendPixel, which clips
 * to the canvas and composites over what is there, so later calls cover earlier ones.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "TextRenderer.h"

namespace assetgen {
namespace {

float channel(std::uint32_t c, int shift) {
    return static_cast<float>((c >> shift) & 0xFF);
}

// Rounds and clamps each channel, so callers may pass values outside 0 to 255. The top byte stays
// zero; blendPixel adds alpha itself.
std::uint32_t pack(float r, float g, float b) {
    auto clampByte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    return (clampByte(r) << 16) | (clampByte(g) << 8) | clampByte(b);
}

// The early return also keeps an empty or reversed range from reaching the division. With y0 = 10
// and y1 = 20, y = 12.5 gives a quarter of the way to bottom; rows beyond the range keep the end
// colours.
std::uint32_t paintAt(const Paint& paint, float y) {
    if (paint.top == paint.bottom || paint.y1 <= paint.y0) return paint.top;
    return mix(paint.top, paint.bottom, std::clamp((y - paint.y0) / (paint.y1 - paint.y0), 0.0f, 1.0f));
}

// Folds the point into one quadrant around the centre and measures from a box shrunk by r, then
// subtracts r to round the corners. For a 10x4 box with r = 0, the centre gives -2 and a point 2
// pixels past the right side gives 2.
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // A radius above half the shorter side would make the inner box negative; the cap yields a
    // pill shape instead.
    r = std::min(r, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - r);
    const float qy = std::fabs(py - cy) - (h * 0.5f - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, const Point& a, const Point& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = dx * dx + dy * dy;
    // len is the squared length, so dividing the dot product by it gives the position along the
    // segment. Coincident endpoints use t = 0, the distance to a.
    const float t = len > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

Paint solid(std::uint32_t color, float alpha) {
    // With equal colours paintAt returns before using the 0 to 1 range.
    return {color, color, 0, 1, alpha};
}
Paint gradient(std::uint32_t top, std::uint32_t bottom, float y0, float y1, float alpha) {
    return {top, bottom, y0, y1, alpha};
}

// t is not limited here: values outside 0 to 1 extrapolate until pack clamps the channels. Any top
// byte in the inputs is dropped.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t) {
    return pack(channel(a, 16) + (channel(b, 16) - channel(a, 16)) * t,
                channel(a, 8) + (channel(b, 8) - channel(a, 8)) * t,
                channel(a, 0) + (channel(b, 0) - channel(a, 0)) * t);
}
std::uint32_t lighten(std::uint32_t c, float t) {
    return mix(c, 0xFFFFFF, t);
}
std::uint32_t darken(std::uint32_t c, float t) {
    return mix(c, 0x000000, t);
}

std::uint32_t hueShift(std::uint32_t c, float degrees) {
    // Rotation about the grey axis in RGB space keeps lightness roughly constant.
    const float a = degrees * 3.14159265f / 180.0f, cosA = std::cos(a), sinA = std::sin(a);
    // Each row of weights below sums to cosA + 3k = 1, so greys stay unchanged. At 120 degrees k
    // and s are both 0.5, which moves red to green, green to blue and blue to red.
    const float k = (1 - cosA) / 3.0f, s = std::sqrt(1 / 3.0f) * sinA;
    const float r = channel(c, 16), g = channel(c, 8), b = channel(c, 0);
    return pack(r * (cosA + k) + g * (k - s) + b * (k + s), r * (k + s) + g * (cosA + k) + b * (k - s),
                r * (k - s) + g * (k + s) + b * (cosA + k));
}

// The format must stay ARGB8888 because pixel and blendPixel access the memory as 32-bit words
// with alpha in the top byte. The canvas starts fully transparent.
Canvas::Canvas(int width, int height)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      _width(width),
      _height(height) {
    if (!_surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(_surface, nullptr, 0);
}

// Takes ownership: the destructor frees the surface. It must be non-null and already ARGB8888, as
// neither is checked.
Canvas::Canvas(SDL_Surface* adopted) : _surface(adopted), _width(adopted->w), _height(adopted->h) {}

Canvas::Canvas(Canvas&& other) noexcept
    : _surface(other._surface), _width(other._width), _height(other._height) {
    // Keeps the two destructors from freeing the same surface. The moved-from canvas keeps its
    // size but has no pixels, so it must not be drawn on or read.
    other._surface = nullptr;
}

Canvas::~Canvas() {
    if (_surface) SDL_FreeSurface(_surface);
}

// Coordinates are not checked. Rows are stepped by pitch, in bytes, since SDL may pad them beyond
// width * 4.
std::uint32_t Canvas::pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Source-over blending with colour stored unmultiplied by alpha, hence the division by outA. White
// at alpha 0.5 over opaque black gives opaque 128 grey; over an empty pixel it stays pure white
// with alpha 128.
void Canvas::blendPixel(int x, int y, std::uint32_t rgb, float alpha) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || alpha <= 0) return;
    auto* row = static_cast<std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    std::uint32_t& dst = reinterpret_cast<std::uint32_t*>(row)[x];
    const float da = channel(dst, 24) / 255.0f;
    const float sa = std::min(alpha, 1.0f);
    const float outA = sa + da * (1 - sa);
    if (outA <= 0) return;
    auto blend = [&](int shift) {
        return (channel(rgb, shift) * sa + channel(dst, shift) * da * (1 - sa)) / outA;
    };
    dst = (static_cast<std::uint32_t>(std::lround(outA * 255)) << 24) | pack(blend(16), blend(8), blend(0));
}

void Canvas::fillShape(const std::function<float(float, float)>& distance, float x0, float y0, float x1,
                       float y1, const Paint& paint) {
    // The extra pixel on each side leaves room for the soft edge; ix1 and iy1 are exclusive.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(_width, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(_height, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        const std::uint32_t color = paintAt(paint, y + 0.5f);
        for (int x = ix0; x < ix1; ++x) {
            // An edge through the pixel centre gives half coverage; half a pixel further in gives
            // full, half a pixel out gives none.
            const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            if (coverage > 0) blendPixel(x, y, color, coverage * paint.alpha);
        }
    }
}

// Fractional edges are softened, too: with x = 2.5, column 2 has its centre on the edge and gets
// half coverage.
void Canvas::fillRect(float x, float y, float w, float h, const Paint& paint) {
    fillRoundRect(x, y, w, h, 0, paint);
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    fillShape([=](float px, float py) { return roundRectDistance(px, py, x, y, w, h, radius); }, x, y, x + w,
              y + h, paint);
}

// The stroke lies wholly inside the given rectangle, because its centre line is inset by half the
// thickness. At x = 10 and thickness 4, the left side covers 10 to 14.
void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                             const Paint& paint) {
    const float half = thickness * 0.5f;
    fillShape(
        [=](float px, float py) {
            return std::fabs(roundRectDistance(px, py, x + half, y + half, w - thickness, h - thickness,
                                               std::max(radius - half, 0.0f))) -
                   half;
        },
        x, y, x + w, y + h, paint);
}

void Canvas::fillCircle(float cx, float cy, float r, const Paint& paint) {
    fillShape([=](float px, float py) { return std::hypot(px - cx, py - cy) - r; }, cx - r, cy - r, cx + r,
              cy + r, paint);
}

// Unlike strokeRoundRect, the stroke straddles the outline: r = 10 and thickness 4 cover radii 8
// to 12, so the bounds grow by half the thickness.
void Canvas::strokeCircle(float cx, float cy, float r, float thickness, const Paint& paint) {
    const float outer = r + thickness * 0.5f;
    fillShape(
        [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - r) - thickness * 0.5f; },
        cx - outer, cy - outer, cx + outer, cy + outer, paint);
}

// Approximates the distance by scaling the normalised radius by the smaller half-axis, so both
// must be nonzero. It is exact along the shorter axis and understated along the longer: with rx =
// 20 and ry = 5, one pixel past the right end measures 0.25.
void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    const float scale = std::min(rx, ry);
    fillShape([=](float px, float py) { return (std::hypot((px - cx) / rx, (py - cy) / ry) - 1) * scale; },
              cx - rx, cy - ry, cx + rx, cy + ry, paint);
}

void Canvas::fillPolygon(const std::vector<Point>& points, const Paint& paint) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    fillShape(
        [&points](float px, float py) {
            float best = 1e9f;
            bool inside = false;
            // Starting j at the last point closes the outline without repeating the first.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                best = std::min(best, segmentDistance(px, py, a, b));
                // Even-odd test: each edge crossed to the right of the point flips inside, so
                // doubly overlapped areas are holes. The mixed strict comparison counts a shared
                // vertex consistently and skips horizontal edges, avoiding a zero divisor.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        x0, y0, x1, y1, paint);
}

void Canvas::glow(float cx, float cy, float r, std::uint32_t color, float alpha) {
    const int ix0 = std::max(0, static_cast<int>(cx - r)),
              ix1 = std::min(_width, static_cast<int>(cx + r) + 1);
    const int iy0 = std::max(0, static_cast<int>(cy - r)),
              iy1 = std::min(_height, static_cast<int>(cy + r) + 1);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            // Squared falloff: halfway out, a quarter of alpha remains, and it reaches zero at r.
            if (d < 1) blendPixel(x, y, color, alpha * (1 - d) * (1 - d));
        }
    }
}

void Canvas::composite(SDL_Surface* source, int x, int y, float alpha) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return;
    // view owns and frees the converted copy; source still belongs to the caller. A failed
    // conversion draws nothing.
    Canvas view(converted);
    for (int sy = 0; sy < view.height(); ++sy) {
        for (int sx = 0; sx < view.width(); ++sx) {
            const std::uint32_t p = view.pixel(sx, sy);
            const float a = channel(p, 24) / 255.0f * alpha;
            if (a > 0) blendPixel(x + sx, y + sy, p & 0xFFFFFF, a);
        }
    }
}

// Centres the rendered text on (cx, cy), rounded to whole pixels so the glyphs are copied without
// resampling. Empty text, or a box under 2 pixels either way, draws nothing.
void Canvas::text(const char* utf8, float cx, float cy, float maxW, float maxH, std::uint32_t color,
                  std::uint32_t outline, bool bold) {
    if (!utf8 || !*utf8 || maxW < 2 || maxH < 2) return;
    SDL_Surface* rendered = TextRenderer::instance().renderFitted(utf8, maxW, maxH, color, outline, bold);
    if (!rendered) return;
    composite(rendered, static_cast<int>(std::lround(cx - rendered->w * 0.5f)),
              static_cast<int>(std::lround(cy - rendered->h * 0.5f)));
    SDL_FreeSurface(rendered);
}

}  // namespace assetgen
