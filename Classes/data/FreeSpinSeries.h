#pragma once

#include <cstdint>

// Free spins awarded on a machine and not yet all played.
struct FreeSpinSeries {
    int machine = 0;
    int left = 0;
    int64_t total = 0;  // won so far in the series
};
