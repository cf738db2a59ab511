#pragma once

#include <cstdint>

#include "random_source.h"

namespace korvel {

// The same 48-bit generator as nrand48 with a state of its own, so threads draw independently.
// The step is written out here so that a caller holding this type draws without a library call:
// X = (0x5deece66d * X + 0xb) mod 2^48, the value its top 31 bits (the C library's constants, which
// only lcong48 would change, and nothing here calls it).
class nrand48_source final : public random_source {
  public:
    // The low 48 bits of the seed become the generator's state.
    explicit nrand48_source(uint64_t seed48) : _state(seed48 & kMask) {}
    long next() override {
        _state = (_state * kMultiplier + kIncrement) & kMask;
        return static_cast<long>(_state >> 17);
    }

  private:
    static constexpr uint64_t kMultiplier = 0x5deece66dULL;
    static constexpr uint64_t kIncrement = 0xb;
    static constexpr uint64_t kMask = (1ULL << 48) - 1;
    uint64_t _state;
};

}  // namespace korvel
