/*
 * Opens TrueType fonts and parses bitmap-font descriptors on first request, then hands out the
 * stored result. Both lookups resolve the name to a full path first, so two names for one file
 * share an entry. A file that is found but cannot be opened or parsed is stored as a null entry,
 * which stays until clear(). TrueType fonts read from byte buffers held here, which therefore have
 * to outlive them.
 */
#include "stage/labels/FontCache.h"

#include <SDL_ttf.h>

#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"
#include "stage/labels/BMFontConfiguration.h"
#include "stage/platform/FileUtils.h"

namespace stage {

FontCache& FontCache::getInstance() {
    static FontCache* cache = new FontCache();  // fonts stay open for the whole process
    return *cache;
}

FontCache::~FontCache() {
    clear();
}

// Fonts are closed before their bytes are released, because SDL_ttf goes on reading glyphs from
// that memory. TTF_Font pointers handed out earlier dangle afterwards, while descriptors live on
// in the shared pointers callers hold.
void FontCache::clear() {
    for (auto& entry : _ttf)
        if (entry.second) TTF_CloseFont(entry.second);
    _ttf.clear();
    _ttfBytes.clear();
    _bmfonts.clear();
}

TTF_Font* FontCache::getTTF(const std::string& filename, int pixelSize, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("label: cannot start SDL_ttf (%s)", TTF_GetError());
        return nullptr;
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) {
        MissingAsset::report(filename);
        return nullptr;
    }
    // The outline is a setting of the open font, so it belongs to the key: size 24 with outlines 0
    // and 2 gives two fonts over one byte buffer.
    auto key = std::make_tuple(path, pixelSize, outline);
    auto it = _ttf.find(key);
    if (it != _ttf.end()) return it->second;
    TTF_Font* font = nullptr;
    if (const std::string* bytes = _fontFile(path))
        font =
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    if (!font) {
        log("label: cannot open font %s (%s)", path.c_str(), TTF_GetError());
        MissingAsset::report(filename);
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    _ttf[key] = font;
    return font;
}

const std::string* FontCache::_fontFile(const std::string& path) {
    auto held = _ttfBytes.find(path);
    if (held != _ttfBytes.end()) return held->second.get();
    auto bytes = std::make_shared<std::string>();
    if (!FileUtils::getInstance().getContents(path, bytes.get())) return nullptr;
    return _ttfBytes.emplace(path, std::move(bytes)).first->second.get();
}

std::shared_ptr<const BMFontConfiguration> FontCache::getBMFont(const std::string& filename,
                                                                std::string* fullPath) {
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    // Set before the check, so a name that cannot be found leaves an empty path here.
    if (fullPath) *fullPath = path;
    if (path.empty()) {
        MissingAsset::report(filename);
        return nullptr;
    }
    auto it = _bmfonts.find(path);
    if (it != _bmfonts.end()) return it->second;
    std::string text;
    std::shared_ptr<BMFontConfiguration> config;
    std::string error;
    auto parsed = std::make_shared<BMFontConfiguration>();
    if (!FileUtils::getInstance().getContents(path, &text) ||
        !BMFontConfiguration::parse(text, parsed.get(), &error)) {
        log("label: bitmap font %s unusable: %s", filename.c_str(),
            error.empty() ? "unreadable" : error.c_str());
    } else {
        config = parsed;
    }
    _bmfonts[path] = config;  // a broken font is not parsed again every time
    return config;
}

}  // namespace stage
