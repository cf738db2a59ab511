/*
 * Turns each character of a font description into an outlined, gradient-filled picture, packs the
 * pictures onto one page and writes that page with a text file of positions and metrics. Each
 * picture is trimmed to its visible pixels and its offsets record what was cut. Packing has to
 * follow the trimming of every glyph, since it works from the trimmed sizes. It stores page
 * positions in the same glyph records that the page drawing and the text output read afterwards.
 */
#include "FontWriter.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Canvas.h"
#include "TextRenderer.h"

namespace assetgen {
namespace {

constexpr int kSpacing = 2;

// The owned picture makes a glyph movable but not copyable, so it is moved into the vector.
struct Glyph {
    char code;
    std::unique_ptr<Canvas> picture;  // trimmed glyph image, null for blanks
    int xoffset = 0, yoffset = 0, advance = 0;
    int x = 0, y = 0;
};

// The glyph's fill, tinted top to bottom, over its outline.
std::unique_ptr<Canvas> renderGlyph(char code, const BitmapFont& font, int outline) {
    const char text[2] = {code, 0};
    TextRenderer& renderer = TextRenderer::instance();
    SDL_Surface* edge = renderer.render(text, font.pixelSize, font.outline, font.outline, outline, true);
    SDL_Surface* fill = renderer.render(text, font.pixelSize, 0xFFFFFF, 0xFFFFFF, 0, true);
    if (!edge || !fill) {
        if (edge) SDL_FreeSurface(edge);
        if (fill) SDL_FreeSurface(fill);
        return nullptr;
    }
    // From here the canvases hold both surfaces; the explicit frees above serve only the case
    // where one render failed.
    auto canvas = std::make_unique<Canvas>(edge);
    Canvas tinted(fill);
    for (int y = 0; y < tinted.height(); ++y) {
        // The gradient spans the full rendered height, before trimming, and stops just short of
        // the accent: the last of 30 rows gets 29/30.
        const std::uint32_t color = mix(font.color, font.accent, static_cast<float>(y) / tinted.height());
        for (int x = 0; x < tinted.width(); ++x) {
            const float a = (tinted.pixel(x, y) >> 24) / 255.0f;
            // The fill was rendered without an outline, so it is shifted by the outline width to
            // sit inside its edge.
            canvas->blendPixel(x + outline, y + outline, color, a);
        }
    }
    return canvas;
}

// Cuts the transparent border away; returns the offset of what is left, or false when nothing is.
bool trimGlyph(std::unique_ptr<Canvas>& picture, int& left, int& top) {
    const Canvas& c = *picture;
    // The bounds start inverted; x1 stays -1 if no pixel is visible, as with a space.
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if ((c.pixel(x, y) >> 24) == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return false;
    auto trimmed = std::make_unique<Canvas>(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const std::uint32_t p = c.pixel(x, y);
            trimmed->blendPixel(x - x0, y - y0, p & 0xFFFFFF, (p >> 24) / 255.0f);
        }
    }
    left = x0;
    top = y0;
    // This destroys the canvas that c refers to, so c must not be used after it.
    picture = std::move(trimmed);
    return true;
}

// Fills rows from left to right in glyph order; a row is as tall as its tallest glyph. Blanks take
// no room and keep position 0,0.
SDL_Point layout(std::vector<Glyph>& glyphs) {
    const int width = 512;
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (Glyph& g : glyphs) {
        if (!g.picture) continue;
        if (x + g.picture->width() + kSpacing > width) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.picture->width() + kSpacing;
        shelf = std::max(shelf, g.picture->height());
    }
    // Doubles until the last row and its spacing fit: a need of 92 pixels gives 128.
    int height = 32;
    while (height < y + shelf + kSpacing) height *= 2;
    return {width, height};
}

}  // namespace

void FontWriter::write(const std::string& folder, const BitmapFont& font) const {
    // A tenth of the size, rounded down: 26 gives 2 and 18 gives 1. The minimum keeps sizes below
    // 10 outlined.
    const int outline = std::max(1, font.pixelSize / 10);
    const auto lineMetrics = TextRenderer::instance().metrics('0', font.pixelSize, true);
    std::vector<Glyph> glyphs;
    for (char code : font.glyphs) {
        Glyph g{code, renderGlyph(code, font, outline)};
        g.advance =
            TextRenderer::instance().metrics(static_cast<unsigned char>(code), font.pixelSize, true).advance +
            outline;
        int left = 0, top = 0;
        if (g.picture && trimGlyph(g.picture, left, top)) {
            // Trimming moved the origin by left, and the outline margin is taken back out: a first
            // visible column of 1 with outline 2 gives -1.
            g.xoffset = left - outline;
            g.yoffset = top - outline;
        } else {
            // A blank is written with zero size but keeps its advance, so a space still moves the
            // pen.
            g.picture.reset();
        }
        glyphs.push_back(std::move(g));
    }
    const SDL_Point size = layout(glyphs);
    Canvas page(size.x, size.y);
    for (const Glyph& g : glyphs) {
        if (g.picture) page.composite(g.picture->surface(), g.x, g.y);
    }
    // Drops the four characters of ".fnt", so the file name must end in such an extension.
    const std::string stem = font.file.substr(0, font.file.size() - 4);
    if (IMG_SavePNG(page.surface(), (folder + "/" + stem + ".png").c_str()) != 0) {
        throw std::runtime_error("cannot write the page of " + font.file);
    }
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans Bold\" size=" << font.pixelSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << kSpacing << "," << kSpacing << " outline=" << outline << "\n";
    fnt << "common lineHeight=" << lineMetrics.lineHeight + outline << " base=" << lineMetrics.ascent
        << " scaleW=" << size.x << " scaleH=" << size.y
        << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    fnt << "page id=0 file=\"" << stem << ".png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        // Going through unsigned char keeps codes above 127 from being written as negative ids.
        fnt << "char id=" << static_cast<int>(static_cast<unsigned char>(g.code)) << " x=" << g.x
            << " y=" << g.y << " width=" << (g.picture ? g.picture->width() : 0)
            << " height=" << (g.picture ? g.picture->height() : 0) << " xoffset=" << g.xoffset
            << " yoffset=" << g.yoffset << " xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    std::ofstream out(folder + "/" + font.file, std::ios::binary);
    out << fnt.str();
    // A failed open also leaves the stream in a failed state, so one check covers both.
    if (!out) throw std::runtime_error("cannot write " + font.file);
}

}  // namespace assetgen
