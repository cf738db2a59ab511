/*
 * Runs queued tasks one at a time on an owned thread: posting adds to a map sorted by due time and
 * wakes _run, which sleeps until the first task is due.
 */
#include "HostThread.h"

#include <utility>

// _thread is the last member declared, so the mutex, queue and flags exist before _run uses them.
HostThread::HostThread() : _thread([this] { _run(); }) {}

HostThread::~HostThread() {
    stop();
}

void HostThread::post(std::function<void()> task) {
    postAfter(std::chrono::milliseconds(0), std::move(task));
}

void HostThread::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping) return;
        _tasks.emplace(Clock::now() + delay, std::move(task));
    }
    _wake.notify_one();
}

bool HostThread::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(_mutex);
    return _idle.wait_for(lock, timeout, [this] { return _tasks.empty() && !_running; });
}

void HostThread::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping && !_thread.joinable()) return;
        _stopping = true;
        _tasks.clear();
    }
    _wake.notify_one();
    // A task may call stop on this very thread, which cannot join itself.
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
    _idle.notify_all();
}

void HostThread::_run() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopping) {
        if (_tasks.empty()) {
            _wake.wait(lock);
            continue;
        }
        auto first = _tasks.begin();
        if (first->first > Clock::now()) {
            _wake.wait_until(lock, first->first);
            continue;
        }
        std::function<void()> task = std::move(first->second);
        _tasks.erase(first);
        // The lock is released while the task runs, so it can post more; _running keeps waitIdle
        // from reporting idle meanwhile.
        _running = true;
        lock.unlock();
        task();
        lock.lock();
        _running = false;
        if (_tasks.empty()) _idle.notify_all();
    }
}
