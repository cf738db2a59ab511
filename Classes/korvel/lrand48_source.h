#pragma once

#include "random_source.h"

namespace korvel {

// The process-wide generator; its seed is set with srand48 by whoever starts the process.
class lrand48_source : public random_source {
  public:
    long next() override;
};

}  // namespace korvel
