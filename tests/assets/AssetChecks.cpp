/*
 * Loads game assets through the engine's own loaders and reports the first thing wrong with them
 * as text; an empty string means the asset passed. Images, sheets, fonts, particles and sounds are
 * checked on their own, with engine log lines added to many of the messages. The sprite frame
 * cache is shared state: checkSheet empties it and loads one sheet, and checkExtruded and
 * unpackFrame then look up their frames there, so a sheet must be loaded before they run.
 * imagePixels and unpackFrame both give ARGB pixels, so a source picture can be compared with its
 * packed form.
 */
#include "AssetChecks.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "stage/audio/MixerAudioEngine.h"
#include "stage/base/Log.h"
#include "stage/formats/PlistParser.h"
#include "stage/labels/BMFontConfiguration.h"
#include "stage/labels/FontCache.h"
#include "stage/particles/ParticleConfig.h"
#include "stage/render/Image.h"
#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/sprites/SpriteFrameCache.h"

namespace assettest {
namespace {

std::string folderOf(const std::string& path) {
    // Keeps the trailing slash, so a file name can be appended directly. Without a slash rfind
    // gives npos, npos + 1 wraps to 0 and the folder is empty.
    return path.substr(0, path.rfind('/') + 1);
}
std::string nameOf(const std::string& path) {
    // The same wrap to 0 returns the whole path when it has no slash.
    return path.substr(path.rfind('/') + 1);
}

// Collects what the engine logs while a file loads: a sound file loads without a word.
class LogCapture {
  public:
    // The sink exists already, since member initializers run before the constructor body. Capture
    // lasts as long as the object, so it must be created before the load it watches.
    LogCapture() { stage::Log::addSink(_sink); }
    ~LogCapture() { stage::Log::removeSink(_sink); }
    std::string lines() const {
        std::string all;
        for (const std::string& line : _sink->lines()) all += (all.empty() ? "" : "; ") + line;
        return all;
    }

  private:
    std::shared_ptr<stage::CaptureLogSink> _sink = std::make_shared<stage::CaptureLogSink>();
};

std::string checkFrame(const std::string& name, SheetInfo& info) {
    const stage::SpriteFrame* frame = stage::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return "frame " + name + " missing";
    const stage::Texture2D* texture = frame->getTexture();
    const stage::Rect& rect = frame->getRectInPixels();
    // The rect holds the sprite's upright size. A rotated sprite of 40 x 100 covers 100 x 40 in
    // the atlas, so the sides are swapped before the bounds test.
    const double regionW = frame->isRotated() ? rect.size.height : rect.size.width;
    const double regionH = frame->isRotated() ? rect.size.width : rect.size.height;
    if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + regionW > texture->getPixelsWide() ||
        rect.origin.y + regionH > texture->getPixelsHigh()) {
        return name + ": frame outside its texture";
    }
    const stage::Size original = frame->getOriginalSizeInPixels();
    // The small allowance keeps float rounding from failing a frame whose two sizes are equal.
    if (original.width + 1e-6 < rect.size.width || original.height + 1e-6 < rect.size.height) {
        return name + ": untrimmed size smaller than trimmed size";
    }
    // Reached only by a frame that passed, so the totals count good frames. The size recorded is
    // the untrimmed one, from getOriginalSize and not the pixel variant used above.
    ++info.frames;
    info.rotated += frame->isRotated() ? 1 : 0;
    info.sizes.push_back({name, {frame->getOriginalSize().width, frame->getOriginalSize().height}});
    return "";
}

}  // namespace

std::string checkImage(const std::string& path, ImageInfo* info) {
    LogCapture log;
    stage::Image* image = new stage::Image();
    const bool ok = image->initWithImageFile(path);
    // info is written on success alone; after a failure the caller's value is unchanged.
    if (ok && info) *info = {image->getWidth(), image->getHeight()};
    // The image is reference counted and was made with new, so it is released here whether or not
    // it decoded.
    image->release();
    return ok ? "" : "does not decode: " + log.lines();
}

std::string checkSheet(const std::string& plist, const std::vector<std::string>& frames,
                       const std::string& texture, SheetInfo* info) {
    stage::SpriteFrameCache* cache = stage::SpriteFrameCache::getInstance();
    // Both caches are emptied so that neither a frame nor a texture left by an earlier sheet can
    // make this one pass. The log capture starts afterwards and sees just this load.
    cache->removeSpriteFrames();
    stage::TextureCache::getInstance()->removeAllTextures();
    LogCapture log;
    if (!cache->addSpriteFramesWithFile(plist)) return "does not load: " + log.lines();
    // A sheet can load and still log something; that counts as a failure too.
    if (!log.lines().empty()) return "loads with complaints: " + log.lines();
    SheetInfo result;
    for (const std::string& name : frames) {
        const std::string error = checkFrame(name, result);
        if (!error.empty()) return error;
    }
    // The first frame stands for the sheet: its texture must have the expected file name, whatever
    // the folder. With no frames asked for, this test is skipped.
    const stage::SpriteFrame* first = frames.empty() ? nullptr : cache->getSpriteFrameByName(frames.front());
    if (first && nameOf(first->getTexture()->getPath()) != texture) {
        return "atlas is " + first->getTexture()->getPath() + ", not " + texture;
    }
    if (info) *info = result;
    return "";
}

std::string checkFont(const std::string& fnt, const std::string& glyphs, const std::string& page) {
    LogCapture log;
    std::string fullPath;
    const auto config = stage::FontCache::getInstance().getBMFont(fnt, &fullPath);
    if (!config) return "does not load: " + log.lines();
    auto pageFile = config->pageFiles.find(0);
    // Only page 0 is looked at, and glyph bounds below are measured against that page.
    if (pageFile == config->pageFiles.end() || pageFile->second != page) return "page 0 is not " + page;
    ImageInfo size;
    const std::string error = checkImage(folderOf(fnt) + page, &size);
    if (!error.empty()) return "page " + error;
    // The declared scale must equal the real page size, or positions in the font file would refer
    // to a picture of another size.
    if (config->scaleW != size.width || config->scaleH != size.height)
        return "scaleW/scaleH differ from the page";
    if (config->lineHeight <= 0) return "no line height";
    for (char c : glyphs) {
        // The text is taken byte by byte. The cast keeps bytes above 127 from turning negative
        // where char is signed.
        const stage::BMFontGlyph* g = config->glyph(static_cast<unsigned char>(c));
        if (!g) return std::string("glyph '") + c + "' missing";
        if (g->x < 0 || g->y < 0 || g->x + g->width > size.width || g->y + g->height > size.height) {
            return std::string("glyph '") + c + "' outside its page";
        }
        // A space may have no picture, but like other glyphs it must advance the pen.
        if (c != ' ' && (g->width == 0 || g->height == 0)) return std::string("glyph '") + c + "' is empty";
        if (g->xadvance <= 0) return std::string("glyph '") + c + "' does not advance";
    }
    return "";
}

std::string checkParticle(const std::string& plist, const std::string& texture) {
    LogCapture log;
    stage::PlistValue root;
    std::string error;
    if (!stage::PlistParser::parseFile(plist, &root, &error)) return "does not parse: " + error;
    // The engine reads a missing key as 0, so the keys are checked to be there, not only readable.
    static const char* common[] = {"maxParticles",
                                   "duration",
                                   "emitterType",
                                   "particleLifespan",
                                   "angle",
                                   "angleVariance",
                                   "startParticleSize",
                                   "finishParticleSize",
                                   "startColorRed",
                                   "startColorAlpha",
                                   "finishColorAlpha",
                                   "blendFuncSource",
                                   "blendFuncDestination",
                                   "sourcePositionVariancex",
                                   "sourcePositionVariancey",
                                   "textureFileName"};
    for (const char* key : common) {
        if (!root.hasKey(key)) return std::string("key ") + key + " missing";
    }
    stage::ParticleConfig config;
    if (!stage::ParticleConfig::fromPlist(root, &config, &error)) return "not an emitter: " + error;
    static const char* gravity[] = {"gravityx",      "gravityy",           "speed",
                                    "speedVariance", "radialAcceleration", "tangentialAcceleration"};
    static const char* radius[] = {"maxRadius", "minRadius", "rotatePerSecond"};
    // The mode decides which further keys are required, so it can be read only after the common
    // keys and the config have passed.
    const bool gravityMode = config.mode == stage::ParticleConfig::Mode::Gravity;
    // The two arrays differ in length, 6 and 3, and so have no common type for the conditional;
    // copying them into vectors gives it one.
    for (const char* key : gravityMode ? std::vector<const char*>(std::begin(gravity), std::end(gravity))
                                       : std::vector<const char*>(std::begin(radius), std::end(radius))) {
        if (!root.hasKey(key)) return std::string("key ") + key + " missing";
    }
    // Values can be present and readable and still produce no particles: a count, lifetime or rate
    // of zero or less is enough.
    if (config.maxParticles <= 0 || config.life <= 0 || config.emissionRate() <= 0) return "emits nothing";
    if (config.textureFileName != texture) return "texture is " + config.textureFileName + ", not " + texture;
    const std::string textureError = checkImage(folderOf(plist) + texture);
    return textureError.empty() ? "" : "texture " + textureError;
}

std::string checkSound(const std::string& path) {
    // The engine's own loader first: it must take the file without a word.
    static std::unique_ptr<stage::MixerAudioEngine> engine = stage::MixerAudioEngine::open();
    if (!engine) return "the audio device does not open";
    {
        // The inner scope ends the capture before the direct decode. Messages from unloading count
        // as complaints too.
        LogCapture capture;
        engine->preloadEffect(path);
        engine->unloadEffect(path);
        if (!capture.lines().empty()) return "engine: " + capture.lines();
    }
    // Then a direct look at what it decodes to: some audio, not an empty chunk.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return std::string("does not decode: ") + Mix_GetError();
    // The length is read before the chunk is freed, because the chunk is gone by the time of the
    // return.
    const bool empty = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    return empty ? "decodes to nothing" : "";
}

std::string checkTrueType(const std::string& path) {
    LogCapture log;
    TTF_Font* font = stage::FontCache::getInstance().getTTF(path, 36, 0);
    if (!font) return "does not open: " + log.lines();
    int w = 0, h = 0;
    // TTF_SizeUTF8 returns 0 on success. The width is tested as well, so a font that measures the
    // text as nothing fails.
    return TTF_SizeUTF8(font, "UUID:", &w, &h) == 0 && w > 0 ? "" : "cannot measure text";
}

std::string imagePixels(const std::string& path, int& width, int& height, std::vector<unsigned>& pixels) {
    stage::Image* image = new stage::Image();
    if (!image->initWithImageFile(path)) {
        image->release();
        return "does not decode";
    }
    width = image->getWidth();
    height = image->getHeight();
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned rgba = image->getPixel(x, y);
            // Moves the lowest byte to the top: 0x11223344 becomes 0x44112233. That turns RGBA
            // into the ARGB order unpackFrame returns.
            pixels[static_cast<size_t>(y) * width + x] = (rgba >> 8) | (rgba << 24);
        }
    }
    image->release();
    return "";
}

// Checks that each frame's border pixels are repeated once around it in the atlas, and that
// neighbours keep a clear pixel between those borders. The names must be distinct, since a frame
// listed twice would collide with itself.
std::string checkExtruded(const std::vector<std::string>& frames) {
    struct Region {
        std::string name;
        int x0, y0, x1, y1;  // inclusive, in atlas pixels
    };
    std::vector<Region> regions;
    SDL_Surface* atlas = nullptr;
    std::string error;
    for (const std::string& name : frames) {
        const stage::SpriteFrame* frame = stage::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) return "no frame " + name;
        // Converted once, from the first frame's texture, and used for the rest, so the frames
        // have to share one atlas. The fixed format makes a pixel one 32-bit value.
        if (!atlas)
            atlas = SDL_ConvertSurfaceFormat(frame->getTexture()->getSurface(), SDL_PIXELFORMAT_ARGB8888, 0);
        if (!atlas) return "atlas has no pixels";
        const stage::Rect& rect = frame->getRectInPixels();
        const int w = static_cast<int>(frame->isRotated() ? rect.size.height : rect.size.width);
        const int h = static_cast<int>(frame->isRotated() ? rect.size.width : rect.size.height);
        Region r{name, static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y), 0, 0};
        // Ends are inclusive: a frame at x 10 with width 20 covers 10 to 29.
        r.x1 = r.x0 + w - 1;
        r.y1 = r.y0 + h - 1;
        auto pixel = [atlas](int x, int y) {
            // The pitch is in bytes, so the row is found with a byte pointer before the cast to
            // pixels.
            return reinterpret_cast<const unsigned*>(static_cast<const unsigned char*>(atlas->pixels) +
                                                     y * atlas->pitch)[x];
        };
        // The ring needs one pixel on every side, and the loop below reads it without further
        // bounds tests.
        if (r.x0 < 1 || r.y0 < 1 || r.x1 + 1 >= atlas->w || r.y1 + 1 >= atlas->h) {
            error = name + ": no room for its extruded edge";
            // Leaves by break, not return, so that the surface is freed at the end.
            break;
        }
        for (int y = r.y0 - 1; error.empty() && y <= r.y1 + 1; ++y) {
            for (int x = r.x0 - 1; x <= r.x1 + 1; ++x) {
                const bool ring = x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1;
                // A ring pixel must equal the nearest pixel inside the frame. Clamping finds it:
                // at the corner (x0 - 1, y0 - 1) that is (x0, y0).
                if (ring && pixel(x, y) != pixel(std::clamp(x, r.x0, r.x1), std::clamp(y, r.y0, r.y1))) {
                    error = name + ": edge not extruded at " + std::to_string(x) + "," + std::to_string(y);
                    break;
                }
            }
        }
        if (!error.empty()) break;
        regions.push_back(r);
    }
    // Extruded regions grown by one more pixel must not meet another extruded region.
    for (size_t i = 0; error.empty() && i < regions.size(); ++i) {
        for (size_t j = i + 1; j < regions.size(); ++j) {
            const Region &a = regions[i], &b = regions[j];
            // Being apart along one axis is enough. If a ends at x 29 its extruded edge is at 30
            // and 31 must stay clear, so b's edge may start at 32 and b itself at 33: 29 + 2 < 33
            // - 1 holds, while a start at 32 fails.
            const bool apart =
                a.x1 + 2 < b.x0 - 1 || b.x1 + 2 < a.x0 - 1 || a.y1 + 2 < b.y0 - 1 || b.y1 + 2 < a.y0 - 1;
            if (!apart) {
                error = a.name + " and " + b.name + " have no clear pixel between them";
                break;
            }
        }
    }
    if (atlas) SDL_FreeSurface(atlas);
    return error;
}

// Rebuilds the untrimmed picture of a packed frame: a canvas of zeros in the original size, with
// the trimmed box copied in and turned upright. The outputs are meaningful only when the returned
// string is empty, as some errors come after they are set.
std::string unpackFrame(const std::string& name, int& width, int& height, std::vector<unsigned>& pixels) {
    const stage::SpriteFrame* frame = stage::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return "no frame " + name;
    SDL_Surface* atlas =
        SDL_ConvertSurfaceFormat(frame->getTexture()->getSurface(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!atlas) return "atlas has no pixels";
    const stage::Rect& rect = frame->getRectInPixels();
    const stage::Size source = frame->getOriginalSizeInPixels();
    const stage::Vec2 offset = frame->getOffsetInPixels();
    const int fx = static_cast<int>(rect.origin.x), fy = static_cast<int>(rect.origin.y);
    const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    width = static_cast<int>(source.width);
    height = static_cast<int>(source.height);
    // Top-left corner of the trimmed box in the untrimmed picture (image space, y down).
    const double cx = source.width / 2 + offset.x - w / 2.0, cy = source.height / 2 - offset.y - h / 2.0;
    // A half pixel appears when the sizes differ by an odd number and the offset does not make up
    // for it: 101 / 2 - 60 / 2 is 20.5.
    std::string error = cx != std::floor(cx) || cy != std::floor(cy) ? "trimmed box not on whole pixels" : "";
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int sy = 0; error.empty() && sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            // Stored turned clockwise: sprite (sx, sy) sits at region (h - 1 - sy, sx).
            const int ax = frame->isRotated() ? fx + (h - 1 - sy) : fx + sx;
            const int ay = frame->isRotated() ? fy + sx : fy + sy;
            const int px = static_cast<int>(cx) + sx, py = static_cast<int>(cy) + sy;
            // Guards the write into pixels; a box that sticks out of the picture is reported and
            // nothing is stored past the edge.
            if (px < 0 || py < 0 || px >= width || py >= height) {
                error = "trimmed box outside the picture";
                break;
            }
            const auto* row = static_cast<const unsigned char*>(atlas->pixels) + ay * atlas->pitch;
            pixels[static_cast<size_t>(py) * width + px] = reinterpret_cast<const unsigned*>(row)[ax];
        }
    }
    SDL_FreeSurface(atlas);
    return error;
}

}  // namespace assettest
