#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// The desktop host's own thread: runs posted work in order, and delayed work when it falls due.
class HostThread {
  public:
    using Clock = std::chrono::steady_clock;

    HostThread();
    ~HostThread();  // stops; work not yet run is discarded
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;

    void post(std::function<void()> task);
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task);
    // True once nothing is queued, delayed or running; false when the timeout passes first.
    bool waitIdle(std::chrono::milliseconds timeout);
    void stop();

  private:
    void _run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    // Keyed by due time; equal times keep their posting order.
    std::multimap<Clock::time_point, std::function<void()>> _tasks;
    bool _running = false;
    bool _stopping = false;
    std::thread _thread;
};
