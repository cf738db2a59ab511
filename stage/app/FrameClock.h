#pragma once

#include <functional>

namespace stage {

// Paces the desktop loop: each frame starts one interval after the previous one. A frame that runs
// late does not make the next ones rush to catch up.
class FrameClock {
  public:
    using Now = std::function<double()>;        // seconds, monotonic
    using Sleep = std::function<void(double)>;  // seconds

    explicit FrameClock(double interval);  // the steady clock and a real sleep
    FrameClock(double interval, Now now, Sleep sleep);

    // A shorter interval applies from the next frame on (a frame already due later is brought forward).
    void setInterval(double interval);
    double getInterval() const { return _interval; }
    // Sleeps until the next frame is due; the first call returns at once.
    void waitForNextFrame();
    // Seconds from the start of the frame before to the start of this one (when waitForNextFrame last
    // returned); the interval until two frames have started.
    double getFrameLength() const { return _frameLength; }

  private:
    double _interval;
    Now _now;
    Sleep _sleep;
    double _next = -1.0;
    double _frameStart = -1.0;
    double _frameLength;
};

}  // namespace stage
