#pragma once

#include <functional>

namespace stage {

// The real-time (wall) clock, in seconds since the epoch. Frames never read it; only code that needs
// wall time (countdowns across app restarts) does, and tests replace the source.
class Clock {
  public:
    static double now();
    // An empty function restores the system clock.
    static void setSource(std::function<double()> source);
    static void useSystemClock() { setSource(nullptr); }
    static double systemNow();
};

}  // namespace stage
