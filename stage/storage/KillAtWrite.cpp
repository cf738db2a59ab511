#include "stage/storage/KillAtWrite.h"

#ifdef BRIMVALE_KILL_SWITCH

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "stage/base/Log.h"

namespace stage {
namespace {

struct Counter {
    std::atomic<long> writes{0};
    std::atomic<long> killAt{-1};  // -1: the environment is not read yet
};

Counter& counter() {
    static Counter instance;
    return instance;
}

long fromEnvironment() {
    const char* text = std::getenv("BRIMVALE_KILL_AT_WRITE");
    if (!text || !*text) return 0;
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    return *end == '\0' && n > 0 ? n : 0;
}

// With BRIMVALE_WRITE_LOG=FILE each write appends its number to FILE, before any kill, and to the run's
// log: a test counts a session's writes from what the file holds after the process is gone, and sees
// in the log what the game was doing at each.
void appendToWriteLog(long n) {
    static const char* const path = std::getenv("BRIMVALE_WRITE_LOG");
    if (!path || !*path) return;
    log("kill switch: durable write %ld", n);
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string line = std::to_string(n) + "\n";
    ssize_t written = write(fd, line.data(), line.size());
    (void)written;  // a count that cannot be logged changes nothing in the run
    close(fd);
}

}  // namespace

void KillAtWrite::written() {
    Counter& c = counter();
    long expected = -1;
    c.killAt.compare_exchange_strong(expected, fromEnvironment());
    const long n = ++c.writes;
    appendToWriteLog(n);
    // SIGKILL, as the system ends an app: nothing after the write runs, not even the C library's exit.
    if (n == c.killAt.load()) kill(getpid(), SIGKILL);
}

long KillAtWrite::count() {
    return counter().writes.load();
}

void KillAtWrite::arm(long n) {
    counter().writes = 0;
    counter().killAt = n;
}

bool KillAtWrite::compiledIn() {
    return true;
}

}  // namespace stage

#endif
