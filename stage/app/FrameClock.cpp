/*
 * Paces frames against a running due time and measures the length of each. Time and sleep come in
 * as functions, so the same logic runs on a clock supplied by the caller. Negative due and start
 * times mean that no frame has started yet.
 */
#include "stage/app/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace stage {

FrameClock::FrameClock(double interval)
    : FrameClock(
          interval,
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FrameClock::FrameClock(double interval, Now now, Sleep sleep)
    : _interval(interval), _now(std::move(now)), _sleep(std::move(sleep)), _frameLength(interval) {}

void FrameClock::setInterval(double interval) {
    // With a frame started at 1.0 and an interval cut from 0.5 to 0.1, the due time moves from 1.5
    // to 1.1. A longer interval leaves the pending due time alone.
    if (_frameStart >= 0.0 && interval < _interval) _next = std::min(_next, _frameStart + interval);
    _interval = interval;
}

void FrameClock::waitForNextFrame() {
    double now = _now();
    if (_next < 0.0 || now > _next + _interval) {
        // First frame, or more than a frame behind: start counting again from now.
        _next = now + _interval;
    } else {
        if (_next > now) {
            _sleep(_next - now);
            now = _now();
        }
        // Counting from the due time, not from now, keeps small delays from adding up: due at 1.0
        // with interval 0.1 and reached at 1.05, the next frame is still due at 1.1.
        _next += _interval;
    }
    if (_frameStart >= 0.0) _frameLength = now - _frameStart;
    _frameStart = now;
}

}  // namespace stage
