#pragma once

#include <cstdint>

// The coin sound that goes with a prize of a side game: short up to 99, mid up to 499, long above.
class CoinSound {
  public:
    static const char* forAmount(int64_t amount);
};
