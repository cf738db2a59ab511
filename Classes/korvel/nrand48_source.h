#pragma once

#include <cstdint>

#include "random_source.h"

namespace korvel {

// The same 48-bit generator as lrand48 with a state of its own, so threads draw independently.
class nrand48_source : public random_source {
  public:
    // The low 48 bits of the seed become the generator's state.
    explicit nrand48_source(uint64_t seed48);
    long next() override;

  private:
    unsigned short state_[3];
};

}  // namespace korvel
