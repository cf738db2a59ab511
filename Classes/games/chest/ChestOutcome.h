#pragma once

#include <cstdint>

// What one chest held, decided at the tap, and the counters it leaves.
struct ChestOutcome {
    enum Type { kCoins = 0, kStar = 1, kGems = 2 };

    int type = kCoins;
    int64_t amount = 0;  // coins or gems of the chest itself; 0 for a star
    int starsBefore = 0;
    int starsAfter = 0;  // the bar's counter once this chest's star (if any) has landed
    int triesAfter = 0;
    // The star bar's big bonus, when this chest's star reaches a prize place.
    int64_t bonusChips = 0;
    int64_t bonusGems = 0;

    bool isStar() const { return type == kStar; }
    bool hasBonus() const { return bonusChips > 0 || bonusGems > 0; }
};
