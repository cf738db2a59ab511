#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

// A spin request.
struct wwSpinConf {
    int64_t bet = 1;
    int type = 1;   // 1 tapped, 2 automatic, 3 free spin
    int extra = 1;  // 2 would mean the report's outcome is the cascade in results
    bool debug = false;
    std::vector<std::string> reels;
};

}  // namespace korvel
