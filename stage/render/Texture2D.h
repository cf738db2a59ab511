#pragma once

#include <cstdint>
#include <string>

#include "stage/base/Ref.h"
#include "stage/base/Types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace stage {

class Image;

// An image ready to draw. The pixels stay in memory so that the texture exists (with its size) in
// headless runs and can be uploaded again to whichever SDL renderer draws it.
class Texture2D : public Ref {
  public:
    Texture2D();
    ~Texture2D() override;

    bool initWithImage(Image* image);
    bool initWithSurface(SDL_Surface* surface);  // copies
    // New pixels of the same image (read again from its file): the uploads are made again on use.
    void replacePixels(SDL_Surface* surface);  // takes ownership

    int getPixelsWide() const;
    int getPixelsHigh() const;
    // Points: pixels divided by the content scale factor.
    Size getContentSize() const;
    // Asset pixels per design point; the director hands its setting down.
    static void setContentScaleFactor(float factor);
    Size getContentSizeInPixels() const;
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // Every pixel fully opaque (the image had no alpha channel): blending it changes nothing.
    bool isOpaque() const { return _opaque; }
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Linear filtering (default) or nearest-neighbour sampling.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAlias() const { return _antiAlias; }

    // The upload for this SDL renderer (made on first use; made again after a renderer change).
    SDL_Texture* getSdlTexture(SDL_Renderer* renderer, unsigned rendererSerial);
    // White where the alpha exceeds threshold (0..1), transparent elsewhere: stencil drawing.
    SDL_Texture* getSdlMaskTexture(SDL_Renderer* renderer, unsigned rendererSerial, float threshold);
    SDL_Surface* getSurface() const { return _surface; }

    // A small magenta texture drawn in place of anything missing; lives for the whole process.
    static Texture2D* getPlaceholder();

    // Called by SDL renderers as they die, so no texture frees an upload twice.
    static void rendererDestroyed(unsigned rendererSerial);

  private:
    static inline float s_contentScaleFactor = 1.f;

    struct Upload {
        SDL_Texture* texture = nullptr;
        unsigned serial = 0;
    };
    void releaseUpload(Upload* upload);

    SDL_Surface* _surface = nullptr;
    bool _premultiplied = false;
    bool _opaque = false;
    bool _antiAlias = true;
    std::string _path;
    Upload _upload;
    Upload _mask;
    float _maskThreshold = -1;
};

}  // namespace stage
