/*
 * Draws UTF-8 text into ARGB surfaces, opening a font once for each mix of size, weight and
 * outline width and then reusing it from a cache. Drawing, measuring and set-up calls lock the
 * mutex that guards the cache and paths; font and renderLocked expect it to be held already. The
 * mutex is not recursive, so code holding it must not call a method that locks it. Call configure
 * before drawing, and shutdown before SDL_ttf is closed.
 */
#include "TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {
namespace {

SDL_Color toColor(std::uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// Integer division gives one pixel per 12 of size: 30 gives 2, and sizes below 12 are raised to 1.
int outlineFor(int size) {
    return std::max(1, size / 12);
}

}  // namespace

TextRenderer& TextRenderer::instance() {
    static TextRenderer renderer;
    return renderer;
}

void TextRenderer::configure(const std::string& boldFont, const std::string& regularFont) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Fonts already in the cache stay tied to the file they were opened from.
    _boldPath = boldFont;
    _regularPath = regularFont;
}

void TextRenderer::shutdown() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& entry : _fonts) TTF_CloseFont(entry.second);
    _fonts.clear();
}

// The outline width is part of the key because it is set on the font object itself. The cache owns
// the returned font until shutdown, and a failed open throws without leaving an entry.
TTF_Font* TextRenderer::font(int size, bool bold, int outlinePx) {
    const auto key = std::make_tuple(size, bold, outlinePx);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? _boldPath : _regularPath).c_str(), size);
    if (!f) throw std::runtime_error(std::string("cannot open font: ") + TTF_GetError());
    TTF_SetFontOutline(f, outlinePx);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    _fonts[key] = f;
    return f;
}

// The caller frees the returned surface. Null means the fill could not be drawn; if only the
// outline text fails to render, the plain fill is returned.
SDL_Surface* TextRenderer::renderLocked(const char* utf8, int size, std::uint32_t color,
                                        std::uint32_t outline, int outlinePx, bool bold) {
    SDL_Surface* fillRaw = TTF_RenderUTF8_Blended(font(size, bold, 0), utf8, toColor(color));
    if (!fillRaw) return nullptr;
    SDL_Surface* fill = SDL_ConvertSurfaceFormat(fillRaw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(fillRaw);
    if (outlinePx <= 0 || !fill) return fill;
    SDL_Surface* edgeRaw = TTF_RenderUTF8_Blended(font(size, bold, outlinePx), utf8, toColor(outline));
    if (!edgeRaw) return fill;
    SDL_Surface* edge = SDL_ConvertSurfaceFormat(edgeRaw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(edgeRaw);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    // Outlined text is larger by outlinePx on each side, so this offset centres the fill in it.
    SDL_Rect at{outlinePx, outlinePx, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, edge, &at);
    SDL_FreeSurface(fill);
    return edge;
}

SDL_Surface* TextRenderer::render(const char* utf8, int size, std::uint32_t color, std::uint32_t outline,
                                  int outlinePx, bool bold) {
    std::lock_guard<std::mutex> lock(_mutex);
    return renderLocked(utf8, size, color, outline, outlinePx, bold);
}

SDL_Surface* TextRenderer::renderFitted(const char* utf8, float maxW, float maxH, std::uint32_t color,
                                        std::uint32_t outline, bool bold) {
    std::lock_guard<std::mutex> lock(_mutex);
    const bool outlined = outline != color;
    int size = std::max(4, static_cast<int>(maxH * 0.8f));
    // Steps down until text plus outline fits. For maxH 40 it starts at 32 with a 2-pixel edge, so
    // the text may be maxW less 4 wide, and the height with its edges may reach about 46. Size 4
    // is accepted without measuring.
    for (; size > 4; --size) {
        const int edge = outlined ? outlineFor(size) : 0;
        int w = 0, h = 0;
        TTF_SizeUTF8(font(size, bold, 0), utf8, &w, &h);
        if (w + 2 * edge <= maxW && h + 2 * edge <= maxH * 1.15f) break;
    }
    return renderLocked(utf8, size, color, outline, outlined ? outlineFor(size) : 0, bold);
}

TextRenderer::GlyphMetrics TextRenderer::metrics(std::uint32_t codepoint, int size, bool bold) {
    std::lock_guard<std::mutex> lock(_mutex);
    TTF_Font* f = font(size, bold, 0);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Only the advance is kept from this call; ascent and height belong to the whole font, so they
    // are the same for each glyph of a size and weight.
    TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    return {advance, TTF_FontAscent(f), TTF_FontHeight(f)};
}

}  // namespace assetgen
