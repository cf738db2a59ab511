#pragma once

#include <cstdint>
#include <vector>

// A bonus game triggered by a spin and not yet played to its end, with the picks already paid: a
// game resumed after a crash goes on with the picks left and pays none twice.
struct PendingBonus {
    struct Pick {
        int box = 0;        // which box, from 0
        int64_t prize = 0;  // what it paid
    };

    int machine = 0;
    int64_t betPerLine = 0;
    std::vector<int> symbols;
    std::vector<Pick> picks;
};
