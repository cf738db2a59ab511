/*
 * Turns encoded bytes, raw rows or an SDL surface into one owned RGBA32 surface, which the
 * accessors read and saveToFile() encodes. File loading goes through initWithImageData(), and both
 * that and initWithSurface() hand a surface to adopt(), which converts it and replaces the old
 * one; after a failed load the earlier pixels are still in place. decodeToSurface() decodes the
 * same way without an Image object and leaves the surface to its caller.
 */
#include "stage/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

namespace stage {

namespace {
void initImageLibrary() {
    static std::once_flag once;
    // Two threads may get here first at the same time; call_once lets one run IMG_Init while the
    // other waits for it to finish.
    std::call_once(once, [] {
        int formats = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF);
        // Older particle editors embedded TIFF images; say so once rather than at every failure.
        if (!(formats & IMG_INIT_TIF))
            log("image: SDL_image has no TIFF support; embedded TIFF particle images will not load");
    });
}

// Lowercases the characters of s but not the suffix, which must therefore be given in lower case:
// "shot.JPG" matches ".jpg".
bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}
}  // namespace

Image::Image() = default;

Image::~Image() {
    if (_surface) SDL_FreeSurface(_surface);
}

// Each length test comes before the bytes are read, so short data ends as UNKNOWN. The result is a
// label; SDL_image judges the bytes for itself when decoding.
Image::Format Image::detectFormat(const uint8_t* d, size_t n) {
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return Format::PNG;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return Format::JPG;
    if (n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0)) return Format::TIFF;
    // Bytes 4 to 7 hold the RIFF size, which differs from file to file, so they are left out of
    // the comparison.
    if (n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0) return Format::WEBP;
    return Format::UNKNOWN;
}

// Takes ownership of decoded and frees it even when the conversion fails, so a caller must not use
// it afterwards.
bool Image::adopt(SDL_Surface* decoded) {
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // Must be read before decoded is freed. A palette counts as alpha because its entries can be
    // transparent without the pixel format showing it.
    _hasAlpha = SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) || decoded->format->palette != nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = rgba;
    _premultiplied = false;
    return true;
}

SDL_Surface* Image::decodeToSurface(const uint8_t* data, size_t length) {
    // The upper limit is the largest int, the type SDL_RWFromConstMem takes for the length.
    if (!data || length == 0 || length > 0x7fffffff) return nullptr;
    initImageLibrary();
    // The 1 makes SDL_image close the stream itself, after a failure as well.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(length)), 1);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return rgba;
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    if (!data || length == 0 || length > 0x7fffffff) return false;
    initImageLibrary();
    _format = detectFormat(data, length);
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
    if (!adopt(IMG_Load_RW(rw, 1))) {
        log("image: cannot decode %zu bytes (%s)", length, IMG_GetError());
        return false;
    }
    return true;
}

bool Image::initWithImageFile(const std::string& filename) {
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(filename);
    if (bytes.empty()) return false;
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // SDL may pad its rows, so the pitch can exceed width * 4; copying row by row keeps the
    // tightly packed source aligned.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * width * 4, width * 4);
    if (_surface) SDL_FreeSurface(_surface);
    _surface = s;
    _format = Format::RAW_DATA;
    _hasAlpha = true;
    _premultiplied = false;
    return true;
}

bool Image::initWithSurface(SDL_Surface* surface) {
    if (!surface) return false;
    _format = Format::RAW_DATA;
    // adopt() frees what it is given, so it gets a duplicate and the caller's surface stays the
    // caller's.
    return adopt(SDL_DuplicateSurface(surface));
}

int Image::getWidth() const {
    return _surface ? _surface->w : 0;
}
int Image::getHeight() const {
    return _surface ? _surface->h : 0;
}
const uint8_t* Image::getData() const {
    return _surface ? static_cast<const uint8_t*>(_surface->pixels) : nullptr;
}

uint32_t Image::getPixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Image::premultiplyAlpha() {
    // The flag makes a second call harmless; multiplying again would darken the colours.
    if (!_surface || _premultiplied) return;
    for (int y = 0; y < _surface->h; ++y) {
        uint8_t* p = static_cast<uint8_t*>(_surface->pixels) + y * _surface->pitch;
        for (int x = 0; x < _surface->w; ++x, p += 4) {
            unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 =
            // 101, where plain division would give 100.
            p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
            p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
            p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
        }
    }
    _premultiplied = true;
}

bool Image::saveToFile(const std::string& path) const {
    if (!_surface) return false;
    initImageLibrary();
    bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    int rc = jpeg ? IMG_SaveJPG(_surface, path.c_str(), 90) : IMG_SavePNG(_surface, path.c_str());
    if (rc != 0) log("image: cannot save %s (%s)", path.c_str(), IMG_GetError());
    return rc == 0;
}

}  // namespace stage
