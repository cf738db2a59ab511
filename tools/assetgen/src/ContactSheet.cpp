/*
 * Draws paged thumbnails of a generated pack. The manifest is flattened into a list of picture
 * paths; each picture is read back through the pack reader, decoded, scaled into a fixed cell and
 * labelled with its name and pixel size. The pages therefore show what the pack really holds, not
 * what the catalog asked for. A picture that cannot be read or decoded leaves a visible marker and
 * the run goes on, while a page that cannot be saved ends it with an exception.
 */
#include "ContactSheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Canvas.h"
#include "Manifest.h"
#include "PackReader.h"

namespace assetgen {
namespace {

// A page is 1920 x 1260 pixels. The thumbnail leaves 30 pixels on either side of its cell and 26
// below it, where the name goes.
constexpr int kColumns = 8, kRows = 6, kCellW = 240, kCellH = 210, kThumb = 180;

struct Entry {
    std::string path;
    std::string package;
};

std::vector<Entry> pictures() {
    std::vector<Entry> list;
    for (const PackFile& f : manifest()) {
        if (f.kind == Kind::Image) list.push_back({f.path, f.package});
        if (!f.texture.empty()) {
            const size_t slash = f.path.rfind('/');
            // A texture is named relative to its owner's folder, so sd/panel2.plist yields
            // sd/panel2_sheet.png.
            list.push_back(
                {(slash == std::string::npos ? "" : f.path.substr(0, slash + 1)) + f.texture, f.package});
        }
    }
    return list;
}

void drawChecker(Canvas& page, int x0, int y0) {
    for (int y = 0; y < kThumb; y += 10) {
        for (int x = 0; x < kThumb; x += 10) {
            page.fillRect(x0 + x, y0 + y, 10, 10, solid(((x + y) / 10) % 2 ? 0x3A3A44 : 0x2A2A32));
        }
    }
}

void drawThumbnail(Canvas& page, SDL_Surface* image, int x0, int y0) {
    // The cap of 1 keeps small pictures at their own size; 1024 x 512 shrinks to 180 x 90.
    const float scale =
        std::min({1.0f, static_cast<float>(kThumb) / image->w, static_cast<float>(kThumb) / image->h});
    const int w = std::max(1, static_cast<int>(image->w * scale)),
              h = std::max(1, static_cast<int>(image->h * scale));
    SDL_Surface* source = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    Canvas thumb(w, h);
    // With blending off the scaled copy keeps the picture's own alpha, so the checker shows
    // through transparent parts.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect target{0, 0, w, h};
    SDL_BlitScaled(source, nullptr, thumb.surface(), &target);
    SDL_FreeSurface(source);
    page.composite(thumb.surface(), x0 + (kThumb - w) / 2, y0 + (kThumb - h) / 2);
}

}  // namespace

int ContactSheet::render(const std::string& packRoot, const std::string& prefix) const {
    const PackReader reader(packRoot);
    const std::vector<Entry> list = pictures();
    const int perPage = kColumns * kRows;
    // Rounds up: 49 pictures make 2 pages, an empty list makes none.
    const int pages = static_cast<int>((list.size() + perPage - 1) / perPage);
    for (int p = 0; p < pages; ++p) {
        Canvas page(kColumns * kCellW, kRows * kCellH);
        page.fillRect(0, 0, page.width(), page.height(), solid(0x15151A));
        for (int i = 0; i < perPage && p * perPage + i < static_cast<int>(list.size()); ++i) {
            const Entry& e = list[p * perPage + i];
            const int x0 = (i % kColumns) * kCellW + (kCellW - kThumb) / 2, y0 = (i / kColumns) * kCellH + 4;
            drawChecker(page, x0, y0);
            // The decoder reads straight from this buffer, so it has to stay alive until the load
            // returns.
            const auto data = reader.read(e.path, e.package);
            SDL_Surface* image =
                data ? IMG_Load_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1)
                     : nullptr;
            if (image) {
                drawThumbnail(page, image, x0, y0);
                const std::string size = std::to_string(image->w) + "x" + std::to_string(image->h);
                page.text(size.c_str(), x0 + kThumb - 28, y0 + kThumb - 8, 56, 14, 0xA0A0A0, 0x000000, false);
                SDL_FreeSurface(image);
            } else {
                page.text("MISSING", x0 + kThumb / 2, y0 + kThumb / 2, kThumb, 30, 0xFF4040, 0x000000);
            }
            // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
            const std::string name = e.path.substr(e.path.rfind('/') + 1);
            page.text(name.c_str(), x0 + kThumb / 2, y0 + kThumb + 12, kCellW - 8, 18, 0xFFFFFF, 0xFFFFFF,
                      false);
        }
        const std::string file = prefix + "-" + std::to_string(p + 1) + ".png";
        if (IMG_SavePNG(page.surface(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
    }
    return pages;
}

}  // namespace assetgen
