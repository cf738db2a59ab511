#pragma once

#include <cstdint>
#include <map>

// The experience at which each level (1 to 1000) ends, and the level of an amount of experience.
class LevelTable {
  public:
    static constexpr int kLastLevel = 1000;

    static std::map<int, int64_t> build();
    // The level while T(L-1) <= exp < T(L); kLastLevel at or above the last threshold.
    static int levelOf(const std::map<int, int64_t>& thresholds, int64_t exp);

  private:
    LevelTable() = default;
};
