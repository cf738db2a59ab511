#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/PaidLine.h"

// A spin charged but not yet paid. Everything its pay needs is fixed at the charge.
struct PendingSpin {
    int machine = 0;
    int64_t betPerLine = 0;
    int lines = 0;
    int booster = 0;   // multiplier bought with gems; 0 or 1 when none
    int spinType = 0;  // 3: a free spin, which charges no chips or gems and has no booster
    int64_t payout = 0;
    std::string window;
    std::vector<int> rules;           // the special-symbol rules the result met
    int64_t expBonus = 0;             // experience of its experience symbols
    int64_t levelupReward = 0;        // chips when its experience crosses a level
    int freeSpinsLeft = 0;            // after this spin; 10 when its own window awards them
    std::vector<PaidLine> paidLines;  // for the spin history
};
