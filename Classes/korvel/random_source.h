#pragma once

#include <cstddef>

namespace korvel {

// Where the engine's random numbers come from. The default is the process-wide lrand48;
// a thread may install its own source (scoped_random_source), for example one nrand48 stream
// per simulation thread.
class random_source {
  public:
    virtual ~random_source() = default;
    // A non-negative 31-bit value, as lrand48 gives.
    virtual long next() = 0;

    // The source installed on this thread, else the process-wide default.
    static random_source& current();
    // A draw below n is the generator's value modulo n; n must be above 0.
    static int below(int n);
    static int below(std::size_t n) { return below(static_cast<int>(n)); }

  private:
    friend class scoped_random_source;
    static random_source*& installed();
};

}  // namespace korvel
