// A straight-alpha RGBA picture with anti-aliased shapes, gradients and text compositing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Point {
    float x;
    float y;
};

// Colour of a fill: a vertical gradient from `top` at y0 to `bottom` at y1 (equal colours = solid).
struct Paint {
    std::uint32_t top;
    std::uint32_t bottom;
    float y0 = 0;
    float y1 = 1;
    float alpha = 1;
};

Paint solid(std::uint32_t color, float alpha = 1);
Paint gradient(std::uint32_t top, std::uint32_t bottom, float y0, float y1, float alpha = 1);
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t);
std::uint32_t lighten(std::uint32_t c, float t);
std::uint32_t darken(std::uint32_t c, float t);
std::uint32_t hueShift(std::uint32_t c, float degrees);

class Canvas {
  public:
    Canvas(int width, int height);
    explicit Canvas(SDL_Surface* adopted);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;

    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Surface* surface() const { return _surface; }

    // Signed distance field fill: negative inside; coverage is taken from the distance for smooth edges.
    void fillShape(const std::function<float(float, float)>& distance, float x0, float y0, float x1, float y1,
                   const Paint& paint);
    void fillRect(float x, float y, float w, float h, const Paint& paint);
    void fillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                         const Paint& paint);
    void fillCircle(float cx, float cy, float r, const Paint& paint);
    void strokeCircle(float cx, float cy, float r, float thickness, const Paint& paint);
    void fillPolygon(const std::vector<Point>& points, const Paint& paint);
    void fillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
    void glow(float cx, float cy, float r, std::uint32_t color, float alpha);

    // Composites another straight-alpha surface with its top-left corner at (x, y).
    void composite(SDL_Surface* source, int x, int y, float alpha = 1);
    // Text centred on (cx, cy), shrunk to fit within maxW x maxH.
    void text(const char* utf8, float cx, float cy, float maxW, float maxH, std::uint32_t color,
              std::uint32_t outline, bool bold = true);

    std::uint32_t pixel(int x, int y) const;
    void blendPixel(int x, int y, std::uint32_t rgb, float alpha);

  private:
    SDL_Surface* _surface;
    int _width;
    int _height;
};

}  // namespace assetgen
