/*
 * Sends each draw to the source installed on the calling thread or, when none is installed, to one
 * lrand48 source shared by all threads.
 */
#include "random_source.h"

#include "lrand48_source.h"

namespace korvel {

// Returns the slot itself by reference, so that scoped_random_source can both read and overwrite
// it.
random_source*& random_source::installed() {
    static thread_local random_source* source = nullptr;
    return source;
}

random_source& random_source::current() {
    random_source* source = installed();
    if (source != nullptr) return *source;
    static lrand48_source process_wide;
    return process_wide;
}

int random_source::below(int n) {
    return static_cast<int>(current().next() % n);
}

}  // namespace korvel
