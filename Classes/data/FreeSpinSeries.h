#pragma once

#include <cstdint>

// Free spins awarded on a machine and not yet all played.
struct FreeSpinSeries {
    int machine = 0;
    int left = 0;
    int64_t total = 0;  // won so far in the series
    // The stake of the awarding spin, which every free spin of the series plays at. 0 in a record of
    // an earlier version, which kept no stake.
    int64_t betPerLine = 0;
    int lines = 0;
};
