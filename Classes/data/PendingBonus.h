#pragma once

#include <cstdint>
#include <vector>

// A bonus game triggered by a spin and not yet played.
struct PendingBonus {
    int machine = 0;
    int64_t betPerLine = 0;
    std::vector<int> symbols;
};
