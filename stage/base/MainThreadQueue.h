#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace stage {

// Work handed to the main thread from any other thread; the frame drains it once, after the scheduler.
class MainThreadQueue {
  public:
    static MainThreadQueue& getInstance();

    // Safe from any thread, including from inside a task that is being run.
    void post(std::function<void()> task);
    // Runs the tasks queued before the call; tasks posted meanwhile wait for the next drain.
    // Returns how many ran.
    size_t drain();
    size_t pending() const;
    void clear();

    // The thread that drains; set by the director at start-up (defaults to the first caller's thread).
    void setMainThread(std::thread::id id);
    bool isMainThread() const;

  private:
    MainThreadQueue();
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
    std::thread::id _mainThread;
};

}  // namespace stage
