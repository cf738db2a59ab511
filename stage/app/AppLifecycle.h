#pragma once

#include <cstddef>
#include <deque>
#include <mutex>

namespace stage {

class Application;

// The platform's lifecycle calls, from any thread: the host's UI thread on a phone, SDL's events on
// the desktop, a test. They queue here and run on the main thread at the start of the application
// loop's next turn, which turns while the frame loop is stopped in the background too.
class AppLifecycle {
  public:
    enum class Event { Pause, Resume, SurfaceLost, SurfaceReady, LowMemory, BackKey };

    static AppLifecycle& getInstance();

    void post(Event event);
    // Runs what was posted, in order, on the application; returns how many ran. Main thread only.
    size_t deliver(Application* application);
    void clear();

  private:
    AppLifecycle() = default;
    std::mutex _mutex;
    std::deque<Event> _events;
};

}  // namespace stage
