#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

// What started a spin; the one list every part of the game uses.
enum spin_type : int {
    tapped_spin = 1,  // one tap on the spin button
    auto_spin = 2,    // a spin of an automatic series
    free_spin = 3,    // a spin of a free-spin series: not charged, no special symbols added
};

// A spin request.
struct wwSpinConf {
    int64_t bet = 1;
    int type = tapped_spin;
    int extra = 1;  // 2 would mean the report's outcome is the cascade in results
    bool debug = false;
    std::vector<std::string> reels;
};

}  // namespace korvel
