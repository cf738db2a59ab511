/*
 * Owns the single view: its window, if any, and the renderer the director draws with. Creation
 * follows the stored configuration and yields a window, an offscreen renderer or a view that draws
 * nothing. The surface can be released and made again while the view and its window stay. Whenever
 * a renderer is dropped, the director is told first, and each accepted frame size is passed on to
 * it.
 */
#include "stage/app/View.h"

#include "stage/base/Log.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/render/SdlRenderer.h"
#include "stage/scene/Director.h"

namespace stage {
namespace {

struct Config {
    RunOptions options;
    SurfaceAttributes surface;
};

Config& config() {
    // Starts out headless, so creating a view before anything was configured opens no window.
    static Config instance = [] {
        Config headless;
        headless.options.headless = true;
        return headless;
    }();
    return instance;
}

std::unique_ptr<View>& current() {
    static std::unique_ptr<View> view;
    return view;
}

}  // namespace

// Read when a view is created; a view that already exists keeps its renderer and size.
void View::configure(const RunOptions& options, const SurfaceAttributes& surface) {
    config().options = options;
    config().surface = surface;
}

View* View::getInstance() {
    return current().get();
}

View* View::create(const std::string& title) {
    // A second call returns the existing view and ignores the new title.
    if (current()) return current().get();
    const RunOptions& options = config().options;
    std::unique_ptr<View> view(new View());
    view->_title = title;
    view->_width = static_cast<float>(options.frameWidth);
    view->_height = static_cast<float>(options.frameHeight);
    if (!options.headless) {
        // On failure the half-built view is destroyed here, and neither the current view nor the
        // director's renderer has been changed.
        if (!view->_openWindow(config().surface)) return nullptr;
    } else if (options.offscreenRendering) {
        view->_renderer.reset(OffscreenRenderer::create(options.frameWidth, options.frameHeight));
        // Not a failure: the view is still created, with no renderer, and the run goes on without
        // drawing.
        if (!view->_renderer) log("view: no offscreen renderer, frames are not drawn");
    }
    Director::getInstance()->setRenderer(view->_renderer.get());
    current() = std::move(view);
    current()->_applyFrameSize();
    return current().get();
}

bool View::_openWindow(const SurfaceAttributes& surface) {
    // SDL applies GL attributes when a window is created, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
    _window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(_width), static_cast<int>(_height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        log("view: cannot open a %dx%d window: %s", static_cast<int>(_width), static_cast<int>(_height),
            SDL_GetError());
        return false;
    }
    _renderer.reset(SdlRenderer::createForWindow(_window));
    if (!_renderer) {
        // Without a renderer the window is of no use. Clearing the pointer keeps the destructor
        // from destroying it twice.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    windowResized();  // a high-DPI window has more pixels than it was asked for
    return true;
}

void View::destroyInstance() {
    if (!current()) return;
    // The director holds a plain pointer, so it is cleared before the view frees the renderer.
    Director::getInstance()->setRenderer(nullptr);
    current().reset();
}

View::~View() {
    _renderer.reset();  // before its window
    if (_window) SDL_DestroyWindow(_window);
}

void View::releaseSurface() {
    if (_surfaceReleased) return;
    _surfaceReleased = true;
    // The kind of renderer and its capture setting must be noted before the reset below, since
    // restoring has only these to go by. A view that had no renderer leaves this false and is
    // later restored without one.
    _offscreen = !_window && _renderer;
    if (OffscreenRenderer* offscreen = getOffscreenRenderer())
        _capture = static_cast<int>(offscreen->getCapture());
    Director::getInstance()->setRenderer(nullptr);
    _renderer.reset();
}

bool View::restoreSurface() {
    if (!_surfaceReleased) return true;
    if (_window) {
        _renderer.reset(SdlRenderer::createForWindow(_window));
    } else if (_offscreen) {
        OffscreenRenderer* offscreen =
            OffscreenRenderer::create(static_cast<int>(_width), static_cast<int>(_height));
        if (offscreen) offscreen->setCapture(static_cast<OffscreenRenderer::Capture>(_capture));
        _renderer.reset(offscreen);
    }
    // Returning here leaves the surface marked as released, so a later call tries again.
    if ((_window || _offscreen) && !_renderer) {
        log("view: the drawing surface cannot be made again: %s", SDL_GetError());
        return false;
    }
    _surfaceReleased = false;
    Director::getInstance()->setRenderer(_renderer.get());
    _applyFrameSize();
    return true;
}

OffscreenRenderer* View::getOffscreenRenderer() const {
    // A view without a window only ever gets its renderer from OffscreenRenderer, which is what
    // makes the cast valid.
    return _window || !_renderer ? nullptr : static_cast<OffscreenRenderer*>(_renderer.get());
}

Size View::getFrameSize() const {
    return Size(_width, _height);
}

void View::setFrameSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) return;
    if (_window) {
        // Asked in pixels, set in window units.
        Vec2 perUnit = windowToFrame(1.f, 1.f);
        // If a window 960 units wide has 1920 pixels, one unit is 2 pixels, so a request for 1280
        // pixels sets 640 units. The size really obtained is then read back from the renderer.
        SDL_SetWindowSize(_window, static_cast<int>(width / perUnit.x), static_cast<int>(height / perUnit.y));
        windowResized();
        return;
    }
    _width = width;
    _height = height;
    _applyFrameSize();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    Director::getInstance()->setDesignResolutionSize(width, height, policy);
}

Size View::getDesignResolutionSize() const {
    return Director::getInstance()->getWinSize();
}

Vec2 View::windowToFrame(float x, float y) const {
    if (!_window) return Vec2(x, y);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    // Avoids dividing by zero when the window reports no size.
    if (windowW <= 0 || windowH <= 0) return Vec2(x, y);
    // Scales by pixels per unit: in a window 960 units and 1920 pixels wide, x = 100 becomes 200.
    return Vec2(x * _width / windowW, y * _height / windowH);
}

void View::windowResized() {
    if (!_window) return;
    auto* renderer = static_cast<SdlRenderer*>(_renderer.get());
    int w = 0, h = 0;
    // If the query fails or gives an empty size, the last good frame size stays in force.
    if (SDL_GetRendererOutputSize(renderer->getSdlRenderer(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    _width = static_cast<float>(w);
    _height = static_cast<float>(h);
    _applyFrameSize();
}

void View::_applyFrameSize() {
    Director::getInstance()->setFrameSize(_width, _height);
}

}  // namespace stage
