#include "stage/storage/KillAtWrite.h"

#ifdef BRIMVALE_KILL_SWITCH

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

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

}  // namespace

void KillAtWrite::written() {
    Counter& c = counter();
    long expected = -1;
    c.killAt.compare_exchange_strong(expected, fromEnvironment());
    const long n = ++c.writes;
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
