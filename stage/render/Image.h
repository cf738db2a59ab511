#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "stage/base/Ref.h"

struct SDL_Surface;

namespace stage {

// Decoded pixels (RGBA, 8 bits per channel, rows top to bottom), from a file or from bytes in memory.
// Decoding is SDL_image's; safe on the texture loader's thread.
class Image : public Ref {
  public:
    // Logged as integers by callers, so the values are fixed.
    enum class Format { JPG = 0, PNG = 1, TIFF = 2, WEBP = 3, UNKNOWN = 4, RAW_DATA = 5 };

    Image();
    ~Image() override;

    bool initWithImageFile(const std::string& filename);  // looked up through the search paths
    bool initWithImageData(const uint8_t* data, size_t length);
    bool initWithRawData(const uint8_t* rgba, int width, int height);  // tightly packed rows
    bool initWithSurface(SDL_Surface* surface);                        // copies the pixels

    static Format detectFormat(const uint8_t* data, size_t length);
    // Decodes to an RGBA surface without touching any Ref: used by the loader thread. nullptr on failure.
    static SDL_Surface* decodeToSurface(const uint8_t* data, size_t length);

    Format getFileType() const { return _format; }
    int getWidth() const;
    int getHeight() const;
    const uint8_t* getData() const;         // RGBA rows, pitch getWidth() * 4
    uint32_t getPixel(int x, int y) const;  // 0xRRGGBBAA; 0 outside the image
    bool hasAlpha() const { return _hasAlpha; }
    SDL_Surface* getSurface() const { return _surface; }

    // Colour times alpha, in place (particle textures are blended as premultiplied).
    void premultiplyAlpha();
    bool isPremultipliedAlpha() const { return _premultiplied; }

    // PNG or JPEG chosen by the file extension (".jpg"/".jpeg" is JPEG, anything else PNG).
    bool saveToFile(const std::string& path) const;

  private:
    bool adopt(SDL_Surface* decoded);

    SDL_Surface* _surface = nullptr;
    Format _format = Format::UNKNOWN;
    bool _hasAlpha = true;
    bool _premultiplied = false;
};

}  // namespace stage
