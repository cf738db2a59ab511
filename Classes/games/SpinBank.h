#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a spin stakes and wins, fixed at its charge: the pay, the mega-win test, the level-up reward
// and the experience bonus all come from here, never from the bet or booster shown later.
struct SpinStake {
    int machine = 0;
    int64_t betPerLine = 0;
    int lines = 0;
    int booster = 0;  // 0 when none
    int spinType = 0;
    int64_t payout = 0;  // of the lines, before the booster
    std::string window;
    std::vector<int> rules;  // codes of the special-symbol rules met
    int64_t expBonus = 0;    // experience of its experience symbols
    int64_t levelupReward = 0;
    int freeSpinsLeft = 0;

    int64_t totalBet() const { return betPerLine * lines; }
    // What the spin pays: the payout times the booster charged (1 when none).
    int64_t win() const { return payout * (booster > 0 ? booster : 1); }
};

// The two money steps of a spin, each in one place: the charge before any reel moves, and the pay
// when the last reel lands.
class SpinBank {
  public:
    // Chips - total bet (not for a free spin), gems - booster, experience + bet per line. False
    // when refused (too few chips or gems); nothing changed then.
    static bool charge(const SpinStake& stake);
    // The win, the experience bonus and the level-up reward of the charged spin.
    static bool settle(const SpinStake& stake);
};
