/*
 * Workers draw job indexes from a shared atomic counter, so each job runs once and a free thread
 * takes the next; a failing job does not stop the others, and its error surfaces after all threads
 * have joined.
 */
#include "JobPool.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace assetgen {

void JobPool::run() {
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::exception_ptr error;
    auto worker = [&] {
        for (size_t i = next++; i < _jobs.size(); i = next++) {
            try {
                _jobs[i]();
            } catch (...) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (!error) error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < _threads; ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    _jobs.clear();
    if (error) std::rethrow_exception(error);
}

}  // namespace assetgen
