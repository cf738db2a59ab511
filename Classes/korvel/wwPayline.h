#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

// One payline prepared for drawing: its row per column and its colour.
struct wwPayline {
    struct rgb {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
    };

    std::vector<int> indexs;
    rgb color;
};

}  // namespace korvel
