/*
 * Reads wall time from a replaceable source, falling back to the system clock when the source is
 * empty. One mutex guards the source.
 */
#include "stage/base/Clock.h"

#include <chrono>
#include <mutex>

namespace stage {

namespace {
std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<double()>& source() {
    static std::function<double()> fn;
    return fn;
}
}  // namespace

double Clock::systemNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double Clock::now() {
    std::function<double()> fn;
    {
        std::lock_guard<std::mutex> lock(sourceMutex());
        // Copied under the lock but called after it, so a source may itself call setSource()
        // without deadlock.
        fn = source();
    }
    return fn ? fn() : systemNow();
}

void Clock::setSource(std::function<double()> fn) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    source() = std::move(fn);
}

}  // namespace stage
