#pragma once

#include <cstdint>

// One enemy of the war road: its kind (1 to 6, the picture "war_evil" + id + ".png"), the cell it
// guards and its hit points. cost sums the payouts that hit it; a defeated enemy pays a share of it.
struct Evil {
    static constexpr int kFullExp = 100;

    Evil() = default;
    explicit Evil(int kind) : id(kind) {}

    bool isAlive() const { return remain_exp > 0; }

    int id = 0;
    int road = 0;
    int pos = 0;
    int total_exp = kFullExp;
    int remain_exp = kFullExp;
    int64_t cost = 0;
};
