#pragma once

#include "random_source.h"

namespace korvel {

// Installs a source on the calling thread for its lifetime, then puts the previous one back.
class scoped_random_source {
  public:
    explicit scoped_random_source(random_source& source);
    ~scoped_random_source();
    scoped_random_source(const scoped_random_source&) = delete;
    scoped_random_source& operator=(const scoped_random_source&) = delete;

  private:
    random_source* _previous;
};

}  // namespace korvel
