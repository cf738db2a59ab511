/*
 * Draws and clears a one-line status on a terminal. update decides by the clock whether a new line
 * is due, line builds its text and writeAll sends it, and finish wipes it. The _shown flag ties
 * them together, so that finish writes only when there is a line to wipe.
 */
#include "Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace slotsim {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string count(double n) {
    char text[32];
    if (n >= 1e9) {
        std::snprintf(text, sizeof text, "%.2fG", n / 1e9);
    } else if (n >= 1e6) {
        std::snprintf(text, sizeof text, "%.2fM", n / 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.0f", n);
    }
    return text;
}

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // Errors and interrupted writes end the attempt without a report to the caller.
        if (n <= 0) return;  // a progress line is not worth more than trying
        done += static_cast<size_t>(n);
    }
}

}  // namespace

Progress::Progress(int fd, uint64_t total, Clock clock)
    : _fd(fd), _terminal(::isatty(fd) == 1), _total(total), _clock(clock ? clock : Clock(steadySeconds)) {
    _start = _clock();
}

Progress::~Progress() {
    finish();
}

std::string Progress::line(uint64_t done, uint64_t total, double seconds, double rtp) {
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    // Spins beyond the total count as the total, or the unsigned subtraction would wrap. With 25M
    // of 100M done in 10 seconds the rate is 2.5M/s and 30 seconds are left.
    const double left = rate > 0 ? static_cast<double>(total - std::min(done, total)) / rate : 0.0;
    const long whole = static_cast<long>(left + 0.5);
    char text[160];
    std::snprintf(text, sizeof text, "spins %s of %s  %s/s  left %ld:%02ld  return %.4f",
                  count(static_cast<double>(done)).c_str(), count(static_cast<double>(total)).c_str(),
                  count(rate).c_str(), whole / 60, whole % 60, rtp);
    return text;
}

void Progress::update(uint64_t done, double rtp) {
    if (!_terminal) return;
    const double now = _clock();
    if (now - _start < kQuiet || now - _last < kEvery) return;
    _last = now;
    _shown = true;
    writeAll(_fd, "\r" + line(done, _total, now - _start, rtp) + "\033[K");
}

void Progress::finish() {
    // Makes a second call harmless, as when the destructor follows an explicit finish.
    if (!_shown) return;
    _shown = false;
    writeAll(_fd, "\r\033[K");
}

}  // namespace slotsim
