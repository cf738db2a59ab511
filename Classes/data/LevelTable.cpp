#include "data/LevelTable.h"

namespace {

constexpr int64_t kLastThreshold = 9999999999LL;

// Levels whose thresholds follow T(L) = base + (L - first + 1) * step.
struct LevelRow {
    int first;
    int last;
    int64_t base;
    int64_t step;
};

constexpr LevelRow kLevelRows[] = {
    {11, 16, 100000, 20000},   {17, 18, 220000, 30000},      {19, 21, 280000, 40000},
    {22, 33, 400000, 50000},   {34, 43, 1000000, 100000},    {44, 53, 2000000, 200000},
    {54, 56, 4000000, 300000}, {57, 57, 4900000, 200000},    {58, 65, 5100000, 300000},
    {66, 70, 7500000, 500000}, {71, 200, 10000000, 1000000}, {201, 309, 140000000, 2000000},
};

constexpr int64_t kFirstTenLevels[] = {100, 600, 2000, 5000, 10000, 20000, 30000, 50000, 70000, 100000};

}  // namespace

std::map<int, int64_t> LevelTable::build() {
    std::map<int, int64_t> levels;
    for (int level = 1; level <= 10; ++level) levels[level] = kFirstTenLevels[level - 1];
    for (const LevelRow& row : kLevelRows) {
        for (int level = row.first; level <= row.last; ++level) {
            levels[level] = row.base + (level - row.first + 1) * row.step;
        }
    }
    // 32-bit on purpose: the largest value, 1,738,000,000, fits.
    for (int32_t level = 310; level <= 999; ++level) levels[level] = level * 2000000 - 260000000;
    levels[kLastLevel] = kLastThreshold;
    return levels;
}

int LevelTable::levelOf(const std::map<int, int64_t>& thresholds, int64_t exp) {
    for (const auto& [level, threshold] : thresholds) {
        if (threshold <= exp) continue;
        if (level == 1) return 1;
        auto previous = thresholds.find(level - 1);
        if (previous != thresholds.end() && previous->second <= exp) return level;
    }
    // At or above the last threshold the walk finds nothing: the player has reached the top level.
    return kLastLevel;
}
