/*
 * Draws a small set of pictures in code and writes them to a directory as plain PNGs, a sprite
 * sheet, a bitmap font and a particle effect. Most pictures start as a function from pixel
 * coordinates to a colour, which becomes a surface and is then saved; the font's glyphs are
 * rendered from a TrueType file instead. The steps run in a fixed order and the first failure
 * stops the rest, leaving files already written in place. File names are appended directly to the
 * directory string, so it must end with a separator.
 */
#include "GalleryAssets.h"

#include "stage/testing/RenderFixtures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace gallery {

namespace {

// The rendering tests' small image, gzip and base64 makers serve the gallery too.
namespace fixtures = stage::fixtures;
using Painter = std::function<uint32_t(int x, int y)>;  // 0xRRGGBBAA

SDL_Surface* paint(int w, int h, const Painter& fn) {
    return fixtures::makeSurface(w, h, fn);
}

// Takes ownership of the surface and frees it whether or not the write succeeds, so it must not be
// used afterwards. Null counts as a failed write, which lets a paint() result be passed straight
// in.
bool save(SDL_Surface* s, const std::string& path) {
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool writeText(const std::string& path, const std::string& text) {
    if (fixtures::writeText(path, text)) return true;
    std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
    return false;
}

// Channels are clamped to 0..255, so painters may overshoot. Each is made unsigned before
// shifting, because red moved up 24 bits would not fit a signed int.
uint32_t rgba(int r, int g, int b, int a) {
    auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(r) << 24 | c(g) << 16 | c(b) << 8 | c(a);
}

// A soft disc: opaque in the middle, fading to transparent at the rim.
uint32_t ball(int x, int y, int size, int r, int g, int b) {
    // The half pixel measures from pixel centres, and d runs from 0 in the middle to 1 at the rim.
    // With size 64, pixel (63, 32) gives d of about 0.98 and an alpha of 13.
    float cx = size / 2.0f, d = std::hypot(x + 0.5f - cx, y + 0.5f - cx) / cx;
    float a = d >= 1 ? 0 : d < 0.7f ? 1 : (1 - d) / 0.3f;
    // Brightness falls from 1.2 in the middle to 0.7 at the rim. A red of 250 reaches 300 at the
    // centre and relies on the clamp in rgba().
    float shade = 1.2f - 0.5f * d;
    return rgba(int(r * shade), int(g * shade), int(b * shade), int(a * 255));
}

// An upward arrow, 40 x 60, in image space (y down): a triangle head over a shaft.
uint32_t arrow(int x, int y) {
    // The half-width grows with y, from 0 at the tip to 27 * 20 / 28 = 19 on the head's last row.
    bool head = y < 28 && std::abs(x - 20) <= (y * 20) / 28;
    bool shaft = y >= 28 && x >= 13 && x < 27;
    return head || shaft ? rgba(240, 180 - y * 2, 40, 255) : 0;
}

bool writeSheet(const std::string& dir) {
    // "arrow.png" is stored turned 90 degrees clockwise at (80, 0); "coin.png" upright at (0, 0).
    SDL_Surface* atlas = paint(160, 64, [](int x, int y) -> uint32_t {
        if (x < 64) return ball(x, y, 64, 250, 200, 40);
        if (x >= 80 && x < 140 && y < 40) {
            // The arrow's tip, sprite pixel (20, 0), comes from u = 59 and v = 20, so it lands at
            // atlas pixel (139, 20) and points right.
            int u = x - 80, v = y;        // region-local, 60 wide and 40 high
            return arrow(v, 60 - 1 - u);  // sprite pixel (sx, sy) = (v, h-1-u)
        }
        return 0;
    });
    if (!save(atlas, dir + "sheet.png")) return false;
    // These rectangles repeat the painter's numbers above and must change with them. The arrow's
    // frame gives its upright size, 40 by 60, although it covers 60 by 40 in the atlas; the
    // rotated key tells a reader to swap them.
    return writeText(
        dir + "sheet.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>coin.png</key><dict><key>frame</key><string>{{0,0},{64,64}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{64,64}</string></dict>"
        "<key>arrow.png</key><dict><key>frame</key><string>{{80,0},{40,60}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
        "<key>sourceSize</key><string>{40,60}</string></dict>"
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>sheet.png</string><key>size</key><string>{160,64}</string>"
        "</dict></dict></plist>\n");
}

// A bitmap font of digits, capitals and a few signs, one full-height cell per glyph.
bool writeBitmapFont(const std::string& dir, const std::string& ttfFont) {
    // Initialises the font library only if nobody has yet, and leaves it running on return.
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFont(ttfFont.c_str(), 40);
    if (!font) {
        std::fprintf(stderr, "gallery: cannot open %s\n", ttfFont.c_str());
        return false;
    }
    TTF_SetFontOutline(font, 0);
    const std::string glyphs = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%$,.: ";
    int lineHeight = TTF_FontHeight(font), base = TTF_FontAscent(font);
    // RGBA32 means bytes in the order red, green, blue, alpha on any machine, which the tinting
    // loop below depends on. A new surface is zeroed, so the gaps between glyphs stay transparent.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 512, 256, 32, SDL_PIXELFORMAT_RGBA32);
    std::string chars;
    int x = 0, y = 0;
    for (char c : glyphs) {
        char text[2] = {c, 0};
        SDL_Surface* g = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        if (!g) continue;
        // A glyph that would cross the right edge starts a new row. Rows are lineHeight + 2 apart,
        // and the tinting loop uses the same step.
        if (x + g->w > page->w) x = 0, y += lineHeight + 2;
        SDL_Rect at{x, y, g->w, g->h};
        // Copies the glyph's pixels with their alpha as they are, without blending them into the
        // page.
        SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(g, nullptr, page, &at);
        char line[160];
        // The cell is the whole rendered surface, so both offsets are 0 and the advance equals the
        // width.
        std::snprintf(
            line, sizeof line,
            "char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15\n", c, x,
            y, g->w, g->h, g->w);
        chars += line;
        x += g->w + 2;
        SDL_FreeSurface(g);
    }
    TTF_CloseFont(font);
    // Gold to orange from top to bottom, so the font does not look like plain text.
    for (int py = 0; py < page->h; ++py) {
        // Rows are stepped by pitch, in bytes, since a surface row may be longer than its pixels.
        uint8_t* row = static_cast<uint8_t*>(page->pixels) + py * page->pitch;
        // The row within the cell, so the gradient restarts for each line of glyphs. With a
        // lineHeight of 48, row 74 is 24 into its cell and gets green 230 - 60 = 170.
        int inCell = py % (lineHeight + 2);
        for (int px = 0; px < page->w; ++px) {
            // Only the colour bytes are replaced; the fourth, alpha, still holds the glyph's
            // shape.
            row[px * 4 + 0] = 255;
            row[px * 4 + 1] = static_cast<uint8_t>(230 - inCell * 120 / lineHeight);
            row[px * 4 + 2] = 40;
        }
    }
    if (!save(page, dir + "gold_0.png")) return false;
    char header[256];
    // The page size and image name here must match the surface created and the file saved above.
    std::snprintf(
        header, sizeof header,
        "info face=\"Gold\" size=40\ncommon lineHeight=%d base=%d scaleW=512 scaleH=256 pages=1 packed=0\n"
        "page id=0 file=\"gold_0.png\"\nchars count=%zu\n",
        lineHeight, base, glyphs.size());
    return writeText(dir + "gold.fnt", header + chars);
}

bool writeParticles(const std::string& dir) {
    SDL_Surface* dot = paint(32, 32, [](int x, int y) {
        float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
        // Alpha falls with the square of the distance left to the rim: halfway out it is 0.25 *
        // 255, cut to 63.
        return rgba(255, 255, 255, d >= 1 ? 0 : int((1 - d) * (1 - d) * 255));
    });
    // A memory stream cannot grow, so the buffer is sized in advance. The picture is only 32 * 32
    // * 4 = 4096 bytes before compression, far below these 65536.
    std::vector<uint8_t> png(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The 0 keeps the stream open, because its position is still needed to learn the PNG's length.
    IMG_SavePNG_RW(dot, rw, 0);
    // Cuts the buffer to the bytes written, so the unused zeros do not go into the plist. The
    // position must be read before the stream is closed.
    png.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(dot);
    // The texture travels inside the plist, gzipped first and then base64 encoded, so this effect
    // needs no image file of its own.
    std::string keys =
        "<key>maxParticles</key><real>160.000000</real><key>emitterType</key><real>0</real>"
        "<key>duration</key><real>-1.000000</real><key>particleLifespan</key><real>1.6</real>"
        "<key>particleLifespanVariance</key><real>0.4</real><key>angle</key><real>90</real>"
        "<key>angleVariance</key><real>25</real><key>speed</key><real>260</real><key>speedVariance</"
        "key><real>60</real>"
        "<key>gravityx</key><real>0</real><key>gravityy</key><real>-220</real>"
        "<key>startParticleSize</key><real>40</real><key>startParticleSizeVariance</key><real>12</real>"
        "<key>finishParticleSize</key><real>8</real>"
        "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.55</real>"
        "<key>startColorBlue</key><real>0.1</real><key>startColorAlpha</key><real>1</real>"
        "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.1</real>"
        "<key>finishColorBlue</key><real>0.3</real><key>finishColorAlpha</key><real>0</real>"
        "<key>sourcePositionVariancex</key><real>20</real><key>sourcePositionVariancey</key><real>0</real>"
        "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
        "<key>textureImageData</key><string>" +
        fixtures::base64(fixtures::gzip(png)) + "</string>";
    return writeText(dir + "fountain.plist",
                     "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + keys + "</dict></plist>\n");
}

}  // namespace

bool writeAssets(const std::string& dir, const std::string& ttfFont) {
    return save(paint(96, 96, [](int x, int y) { return ball(x, y, 96, 80, 160, 255); }), dir + "ball.png") &&
           save(paint(128, 128,
                      [](int x, int y) {
                          // Squares are 16 pixels wide: pixel (20, 5) is in column 1, row 0, an
                          // odd sum, so it is near white.
                          bool check = ((x / 16) + (y / 16)) % 2 == 0;
                          return check ? rgba(40, 200, 120, 255) : rgba(250, 250, 250, 255);
                      }),
                dir + "checker.png") &&
           save(paint(400, 40,
                      [](int x, int y) {
                          // A white rim 3 pixels thick; inside it red climbs from 61 on the left
                          // to 192 on the right, so a cropped or stretched bar is easy to tell.
                          bool rim = y < 3 || y >= 37 || x < 3 || x >= 397;
                          return rim ? rgba(255, 255, 255, 255) : rgba(60 + x / 3, 210, 90, 255);
                      }),
                dir + "bar.png") &&
           save(paint(160, 160, [](int x, int y) { return ball(x, y, 160, 250, 90, 160); }),
                dir + "ring.png") &&
           save(paint(160, 160, [](int x, int y) { return ball(x, y, 160, 210, 210, 210); }),
                dir + "glow.png") &&
           writeSheet(dir) && writeBitmapFont(dir, ttfFont) && writeParticles(dir);
}

}  // namespace gallery
