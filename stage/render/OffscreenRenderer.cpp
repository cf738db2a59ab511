#include "stage/render/OffscreenRenderer.h"

#include <cmath>
#include <cstdlib>

#include "stage/base/Log.h"
#include "stage/render/Image.h"
#include "stage/render/Texture2D.h"

namespace stage {

namespace {
bool initVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The caller's SDL_VIDEODRIVER wins; otherwise no display is needed.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("renderer: cannot start SDL video (%s)", SDL_GetError());
        return false;
    }
    return true;
}

// SDL unloads the GL driver with the last GL window, and Mesa leaves its allocations behind when it
// is unloaded. One hidden window kept for the whole process keeps the driver loaded: later renderers
// start faster and leak checkers see the driver's memory as still in use.
void keepDriverLoaded() {
    static SDL_Window* anchor =
        SDL_CreateWindow("stage-anchor", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    (void)anchor;
}
}  // namespace

OffscreenRenderer* OffscreenRenderer::create(int width, int height) {
    if (width <= 0 || height <= 0 || !initVideo()) return nullptr;
    keepDriverLoaded();
    SDL_Window* window = SDL_CreateWindow("stage", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) window = SDL_CreateWindow("stage", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window) {
        log("renderer: cannot create an offscreen window (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (!r) {
        log("renderer: no OpenGL renderer (%s); falling back to software, which is slow and inexact",
            SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r) {
        log("renderer: cannot create a renderer (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return new OffscreenRenderer(window, r);
}

OffscreenRenderer::OffscreenRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRenderer(renderer), _window(window) {}

OffscreenRenderer::~OffscreenRenderer() {
    if (_lastFrame) _lastFrame->release();
    destroyRenderer();  // before the window it draws into
    SDL_DestroyWindow(_window);
}

void OffscreenRenderer::waitForFrame() {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void OffscreenRenderer::beforePresent() {
    ++_framesDrawn;
    ++_framesSinceWait;
    if (_capture == Capture::NONE) {
        // Nothing presents these frames to a display, so nothing throttles the driver: unwaited, it
        // queues their work without limit (half a megabyte a frame). A wait now and then bounds it.
        if (_framesSinceWait >= kFramesBetweenWaits) {
            waitForFrame();
            _framesSinceWait = 0;
        }
        return;
    }
    _framesSinceWait = 0;
    if (_capture == Capture::FINISH) {
        waitForFrame();
        return;
    }
    int w = getOutputWidth(), h = getOutputHeight();
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame) return;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
        log("renderer: cannot read the frame back (%s)", SDL_GetError());
        SDL_FreeSurface(frame);
        return;
    }
    if (!_lastFrame) _lastFrame = new Image();
    _lastFrame->initWithSurface(frame);
    SDL_FreeSurface(frame);
}

uint32_t OffscreenRenderer::pixelAt(int x, int y) const {
    return _lastFrame ? _lastFrame->getPixel(x, y) : 0;
}

uint32_t OffscreenRenderer::pixelAtDesign(const Vec2& design) const {
    Vec2 p = designToPixels(design);
    return pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

bool OffscreenRenderer::saveLastFrame(const std::string& path) const {
    if (!_lastFrame) {
        log("renderer: no frame to save to %s", path.c_str());
        return false;
    }
    return _lastFrame->saveToFile(path);
}

}  // namespace stage
