#pragma once

#include <memory>
#include <string>

#include "stage/render/SdlRenderer.h"

namespace stage {

class Image;

// Renders into a hidden window of SDL's offscreen video driver (EGL + Mesa, no display needed) with
// the OpenGL renderer, and reads every finished frame back. The software renderer is the fallback.
class OffscreenRenderer : public SdlRenderer {
  public:
    // width x height output pixels; the caller owns (deletes) it. nullptr when no renderer can be made.
    static OffscreenRenderer* create(int width, int height);
    ~OffscreenRenderer() override;

    // What happens to each finished frame before it is presented: read back whole (the default),
    // only waited for (one pixel read back: the frame is complete, as timing needs), or nothing (only
    // every few frames waited for, so the driver's queue of unfinished frames stays short).
    enum class Capture { FRAME, FINISH, NONE };
    void setCapture(Capture capture) { _capture = capture; }
    Capture getCapture() const { return _capture; }
    bool needsEveryFrame() const override { return _capture != Capture::NONE; }

    // The last finished frame (RGBA, y down), or nullptr before the first frame.
    Image* getLastFrame() const { return _lastFrame; }
    // 0xRRGGBBAA of a pixel of the last frame (pixel coordinates, y down); 0 outside.
    uint32_t pixelAt(int x, int y) const;
    // The same, at a design point (y up), mapped like the frame's drawing.
    uint32_t pixelAtDesign(const Vec2& design) const;
    bool saveLastFrame(const std::string& path) const;
    // Frames drawn (and presented) so far, read back or not.
    unsigned getFramesDrawn() const { return _framesDrawn; }

  private:
    OffscreenRenderer(SDL_Window* window, SDL_Renderer* renderer);
    void beforePresent() override;
    void waitForFrame();

    static constexpr unsigned kFramesBetweenWaits = 4;

    SDL_Window* _window = nullptr;
    Image* _lastFrame = nullptr;
    Capture _capture = Capture::FRAME;
    unsigned _framesSinceWait = 0;
    unsigned _framesDrawn = 0;
};

}  // namespace stage
