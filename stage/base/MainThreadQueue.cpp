/*
 * Collects tasks from other threads under a mutex and runs them in posting order on whichever
 * thread calls drain(). It also remembers which thread counts as the main one.
 */
#include "stage/base/MainThreadQueue.h"

namespace stage {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue* instance = new MainThreadQueue();  // workers may post during exit
    return *instance;
}

// Runs on the first getInstance() call, so that caller's thread is the main one until
// setMainThread() says otherwise.
MainThreadQueue::MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole list at once keeps the lock short and fixes what this drain will run.
        batch.swap(_tasks);
    }
    // Run outside the lock: a task may post more work.
    for (auto& task : batch) task();
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

// Drops waiting tasks unrun; a batch already taken by drain() still runs.
void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.clear();
}

void MainThreadQueue::setMainThread(std::thread::id id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _mainThread = id;
}

bool MainThreadQueue::isMainThread() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::this_thread::get_id() == _mainThread;
}

}  // namespace stage
