#pragma once

namespace stage {

// What the desktop runtime makes of window-system events: frame pixels with y down, one touch for the
// mouse, the back key, the frame size and the app's visibility.
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void touchBegan(int id, float x, float y) = 0;
    virtual void touchMoved(int id, float x, float y) = 0;
    virtual void touchEnded(int id, float x, float y) = 0;
    virtual void touchCancelled(int id, float x, float y) = 0;
    virtual void backKey(bool pressed) = 0;
    virtual void frameResized(int width, int height) = 0;
    virtual void enteredBackground() = 0;
    virtual void enteredForeground() = 0;
    virtual void quitRequested() = 0;
    // The platform is short of memory; the renderer lost its device (every upload is gone).
    virtual void lowMemory() {}
    virtual void surfaceReset() {}
};

}  // namespace stage
