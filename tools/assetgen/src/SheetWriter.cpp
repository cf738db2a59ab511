#include "SheetWriter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "PlistWriter.h"

namespace assetgen {
namespace {

// Each stored region is extruded (its edge pixels repeated outwards) so that a scaled frame samples its
// own colours at its edges, and the extruded regions keep a clear gap so no neighbour can bleed in.
constexpr int kExtrude = 1;
constexpr int kPadding = 2;
constexpr int kSpacing = kPadding + 2 * kExtrude;  // from one region's edge to the next one's
constexpr int kMargin = kPadding + kExtrude;       // from the atlas's edge to a region

struct Placed {
    SheetFrame* frame;
    int trimX, trimY, trimW, trimH;  // trimmed box inside the picture
    bool rotated;
    int x = 0, y = 0;  // where the stored region starts in the atlas
    int storedW() const { return rotated ? trimH : trimW; }
    int storedH() const { return rotated ? trimW : trimH; }
};

Placed trim(SheetFrame& frame) {
    const Canvas& c = frame.picture;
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
    if (x1 < 0) {  // an empty picture keeps one transparent pixel in its centre
        x0 = x1 = c.width() / 2;
        y0 = y1 = c.height() / 2;
    }
    Placed p{&frame, x0, y0, x1 - x0 + 1, y1 - y0 + 1, false};
    p.rotated = p.trimH > p.trimW * 1.3f && p.trimH >= 48;
    return p;
}

int nextPowerOfTwo(int v) {
    int p = 64;
    while (p < v) p *= 2;
    return p;
}

// Shelf packing, tallest first; returns the atlas size.
SDL_Point pack(std::vector<Placed>& placed) {
    long long area = 0;
    int widest = 0;
    for (const Placed& p : placed) {
        area += static_cast<long long>(p.storedW() + kSpacing) * (p.storedH() + kSpacing);
        widest = std::max(widest, p.storedW() + 2 * kMargin);
    }
    const int width =
        std::max(nextPowerOfTwo(static_cast<int>(std::sqrt(area * 1.2))), nextPowerOfTwo(widest));
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.storedH() > b.storedH(); });
    int x = kMargin, y = kMargin, shelf = 0;
    for (Placed& p : placed) {
        if (x + p.storedW() + kMargin > width) {
            x = kMargin;
            y += shelf + kSpacing;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.storedW() + kSpacing;
        shelf = std::max(shelf, p.storedH());
    }
    const int height = (y + shelf + kMargin + 3) / 4 * 4;
    return {width, height};
}

void copyInto(Canvas& atlas, const Placed& p) {
    const Canvas& src = p.frame->picture;
    for (int v = 0; v < p.storedH(); ++v) {
        for (int u = 0; u < p.storedW(); ++u) {
            // A rotated region holds the sprite turned 90 degrees clockwise: region (u, v) is sprite
            // (v, h - 1 - u) of the trimmed box.
            const int sx = p.rotated ? v : u;
            const int sy = p.rotated ? p.trimH - 1 - u : v;
            const std::uint32_t px = src.pixel(p.trimX + sx, p.trimY + sy);
            if ((px >> 24) == 0) continue;
            auto* row =
                static_cast<std::uint8_t*>(atlas.surface()->pixels) + (p.y + v) * atlas.surface()->pitch;
            reinterpret_cast<std::uint32_t*>(row)[p.x + u] = px;
        }
    }
}

// Repeats the region's outermost rows and columns kExtrude pixels outwards (corners included).
void extrude(Canvas& atlas, const Placed& p) {
    SDL_Surface* s = atlas.surface();
    auto at = [s](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    const int x0 = p.x, y0 = p.y, x1 = p.x + p.storedW() - 1, y1 = p.y + p.storedH() - 1;
    for (int y = y0 - kExtrude; y <= y1 + kExtrude; ++y) {
        for (int x = x0 - kExtrude; x <= x1 + kExtrude; ++x) {
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) continue;
            at(x, y) = at(std::clamp(x, x0, x1), std::clamp(y, y0, y1));
        }
    }
}

std::string point(double a, double b) {
    return "{" + geometryNumber(a) + "," + geometryNumber(b) + "}";
}
std::string rect(double x, double y, double w, double h) {
    return "{" + point(x, y) + "," + point(w, h) + "}";
}

void writeFrame(PlistWriter& plist, const Placed& p) {
    const SheetFrame& f = *p.frame;
    const double canvasW = f.picture.width(), canvasH = f.picture.height();
    // The picture is centred in its (possibly fractional) untrimmed box, so offsets are the same in both.
    const double ox = (p.trimX + p.trimW * 0.5) - canvasW * 0.5;
    const double oy = canvasH * 0.5 - (p.trimY + p.trimH * 0.5);
    const double cx = f.sourceWidth * 0.5 + ox - p.trimW * 0.5;
    const double cy = f.sourceHeight * 0.5 - oy - p.trimH * 0.5;
    plist.beginDict(f.name);
    plist.string("frame", rect(p.x, p.y, p.trimW, p.trimH));
    plist.string("offset", point(ox, oy));
    plist.boolean("rotated", p.rotated);
    plist.string("sourceColorRect", rect(cx, cy, p.trimW, p.trimH));
    plist.string("sourceSize", point(f.sourceWidth, f.sourceHeight));
    plist.endDict();
}

}  // namespace

std::string geometryNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

void SheetWriter::write(const std::string& folder, const std::string& stem, const std::string& texture,
                        std::vector<SheetFrame>& frames) const {
    std::vector<Placed> placed;
    for (SheetFrame& f : frames) placed.push_back(trim(f));
    const SDL_Point size = pack(placed);
    Canvas atlas(size.x, size.y);
    for (const Placed& p : placed) {
        copyInto(atlas, p);
        extrude(atlas, p);
    }
    if (IMG_SavePNG(atlas.surface(), (folder + "/" + texture).c_str()) != 0) {
        throw std::runtime_error("cannot write " + texture + ": " + IMG_GetError());
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.frame->name < b.frame->name; });
    PlistWriter plist;
    plist.beginDict();
    plist.beginDict("frames");
    for (const Placed& p : placed) writeFrame(plist, p);
    plist.endDict();
    plist.beginDict("metadata");
    plist.integer("format", 2);
    plist.string("realTextureFileName", texture);
    plist.string("size", point(size.x, size.y));
    plist.string("smartupdate", "$brimvale-assetgen$");
    plist.string("textureFileName", texture);
    plist.endDict();
    plist.endDict();
    std::ofstream out(folder + "/" + stem + ".plist", std::ios::binary);
    out << plist.finish();
    if (!out) throw std::runtime_error("cannot write " + stem + ".plist");
}

}  // namespace assetgen
