#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "stage/app/RunOptions.h"
#include "stage/base/Size.h"
#include "stage/base/Vec2.h"
#include "stage/scene/ResolutionPolicy.h"

namespace stage {

class OffscreenRenderer;
class Renderer;
class SdlRenderer;

// The application's window and its renderer: a resizable SDL window on the desktop, nothing (or an
// offscreen frame) when headless. One view exists at a time; the director's frame size follows it.
class View {
  public:
    // The runtime sets the mode and frame size before the application launches. Until then views
    // are headless, so code run outside the runtime (tests) never opens a window.
    static void configure(const RunOptions& options, const SurfaceAttributes& surface);

    // Makes the view if there is none (else returns the existing one); nullptr when the window or
    // its renderer cannot be made (logged).
    static View* create(const std::string& title);
    static View* getInstance();
    static void destroyInstance();
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& getTitle() const { return _title; }
    bool isHeadless() const { return _window == nullptr; }
    SDL_Window* getWindow() const { return _window; }
    OffscreenRenderer* getOffscreenRenderer() const;  // headless with offscreen rendering, else nullptr

    // In pixels. Setting it resizes the window; a window resized by the user sets it too.
    Size getFrameSize() const;
    void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;

    // The window reports sizes and the mouse in its own units, which differ from pixels on high-DPI
    // screens.
    Vec2 windowToFrame(float x, float y) const;
    void windowResized();

    // The platform took the drawing surface away: the renderer and every upload made for it go, and
    // the director draws nothing. restoreSurface makes a renderer of the same kind again (false when
    // it cannot; logged).
    void releaseSurface();
    bool restoreSurface();
    bool hasSurface() const { return !_surfaceReleased; }

  private:
    View() = default;
    bool _openWindow(const SurfaceAttributes& surface);
    void _applyFrameSize();

    std::string _title;
    SDL_Window* _window = nullptr;
    std::unique_ptr<Renderer> _renderer;
    float _width = 0.f, _height = 0.f;
    bool _surfaceReleased = false;
    bool _offscreen = false;
    int _capture = 0;  // the offscreen renderer's capture mode, kept across a surface loss
};

}  // namespace stage
