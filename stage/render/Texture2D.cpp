/*
 * Keeps an image's pixels in memory as an RGBA32 surface and makes SDL textures from it when a
 * renderer first asks. The picture and its stencil mask are separate uploads, each tagged with its
 * renderer's serial. A different serial or new pixels drop an upload, and the next request builds
 * it again from the surface. A renderer that dies must be reported through rendererDestroyed
 * before its uploads are released here.
 */
#include "stage/render/Texture2D.h"

#include <SDL.h>

#include <mutex>
#include <set>

#include "stage/render/Image.h"

namespace stage {

namespace {
// Serials of SDL renderers that still exist; uploads to any other are already gone.
std::set<unsigned>& deadRenderers() {
    // Filled by rendererDestroyed. SDL frees a renderer's textures along with it, so for a serial
    // found here releaseUpload only forgets the pointer.
    static std::set<unsigned> dead;
    return dead;
}

SDL_Surface* maskOf(SDL_Surface* source, float threshold) {
    SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m) return nullptr;
    // The test below is strictly greater: threshold 0.5 gives limit 127, so alpha 128 shows and
    // 127 does not, and at 1 nothing shows.
    int limit = static_cast<int>(threshold * 255.0f);
    for (int y = 0; y < source->h; ++y) {
        // Rows are stepped by pitch because they may be padded; alpha is the fourth byte only if
        // the source is RGBA32.
        const uint8_t* s = static_cast<const uint8_t*>(source->pixels) + y * source->pitch;
        uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m->pixels) + y * m->pitch);
        for (int x = 0; x < source->w; ++x) d[x] = s[x * 4 + 3] > limit ? 0xffffffffu : 0u;
    }
    return m;
}
}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    releaseUpload(&_upload);
    releaseUpload(&_mask);
    if (_surface) SDL_FreeSurface(_surface);
}

void Texture2D::releaseUpload(Upload* upload) {
    if (upload->texture && !deadRenderers().count(upload->serial)) SDL_DestroyTexture(upload->texture);
    *upload = Upload();
}

void Texture2D::rendererDestroyed(unsigned rendererSerial) {
    deadRenderers().insert(rendererSerial);
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || !image->getSurface()) return false;
    if (!initWithSurface(image->getSurface())) return false;
    // Must follow initWithSurface, which resets the flag.
    _premultiplied = image->isPremultipliedAlpha();
    return true;
}

bool Texture2D::initWithSurface(SDL_Surface* surface) {
    if (!surface) return false;
    // Converted before anything is released, so a failure leaves the old pixels and uploads in
    // place.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return false;
    releaseUpload(&_upload);
    releaseUpload(&_mask);
    if (_surface) SDL_FreeSurface(_surface);
    _surface = copy;
    _premultiplied = false;
    // Asked of the caller's surface, since the RGBA32 copy has an alpha channel whatever it was
    // made from.
    _opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(surface);
    return true;
}

// The surface must not be the one already held, which is freed here. The flags, filter and path
// stay as they were.
void Texture2D::replacePixels(SDL_Surface* surface) {
    if (!surface) return;
    releaseUpload(&_upload);
    releaseUpload(&_mask);
    if (_surface) SDL_FreeSurface(_surface);
    _surface = surface;
}

int Texture2D::getPixelsWide() const {
    return _surface ? _surface->w : 0;
}
int Texture2D::getPixelsHigh() const {
    return _surface ? _surface->h : 0;
}

Size Texture2D::getContentSizeInPixels() const {
    return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh()));
}

void Texture2D::setContentScaleFactor(float factor) {
    // Zero or less becomes 1, so getContentSize never divides by zero; with factor 2, 100 pixels
    // are 50 points.
    s_contentScaleFactor = factor > 0 ? factor : 1.f;
}

Size Texture2D::getContentSize() const {
    return Size(getPixelsWide() / s_contentScaleFactor, getPixelsHigh() / s_contentScaleFactor);
}

void Texture2D::setAntiAliasTexParameters() {
    _antiAlias = true;
    if (_upload.texture) SDL_SetTextureScaleMode(_upload.texture, SDL_ScaleModeLinear);
}

void Texture2D::setAliasTexParameters() {
    _antiAlias = false;
    if (_upload.texture) SDL_SetTextureScaleMode(_upload.texture, SDL_ScaleModeNearest);
}

SDL_Texture* Texture2D::getSdlTexture(SDL_Renderer* renderer, unsigned serial) {
    if (!_surface) return nullptr;
    if (_upload.texture && _upload.serial == serial) return _upload.texture;
    releaseUpload(&_upload);
    _upload.texture = SDL_CreateTextureFromSurface(renderer, _surface);
    _upload.serial = serial;
    if (_upload.texture)
        SDL_SetTextureScaleMode(_upload.texture, _antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return _upload.texture;
}

SDL_Texture* Texture2D::getSdlMaskTexture(SDL_Renderer* renderer, unsigned serial, float threshold) {
    if (!_surface) return nullptr;
    // Only the last threshold's mask is kept, so alternating between two thresholds rebuilds it on
    // each change.
    if (_mask.texture && _mask.serial == serial && _maskThreshold == threshold) return _mask.texture;
    releaseUpload(&_mask);
    SDL_Surface* m = maskOf(_surface, threshold);
    if (!m) return nullptr;
    _mask.texture = SDL_CreateTextureFromSurface(renderer, m);
    _mask.serial = serial;
    _maskThreshold = threshold;
    SDL_FreeSurface(m);
    return _mask.texture;
}

Texture2D* Texture2D::getPlaceholder() {
    // The first reference is never released, which keeps the object alive; callers only borrow it.
    static Texture2D* placeholder = [] {
        Texture2D* t = new Texture2D();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        t->initWithSurface(s);
        t->setPath("(missing)");
        SDL_FreeSurface(s);
        return t;
    }();
    return placeholder;
}

}  // namespace stage
