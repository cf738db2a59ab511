#pragma once

#include <cstdint>

#include "korvel/random_source.h"

namespace slotsim {

// xoshiro256**, a generator without the game generator's weak low bits, for checking whether a
// figure depends on them. Only the simulator draws from it; the game keeps its own.
class XoshiroSource final : public korvel::random_source {
  public:
    // The state is spread from the seed with splitmix64, so no seed gives the all-zero state.
    explicit XoshiroSource(uint64_t seed);
    // The top 31 bits of the next output.
    long next() override { return static_cast<long>(_next() >> 33); }

  private:
    uint64_t _next();
    uint64_t _s[4];
};

}  // namespace slotsim
