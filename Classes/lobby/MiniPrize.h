#pragma once

#include <cstdint>
#include <string>

// The prize of the lobby's hourly mini machine for the three digits it shows (reels 1, 2, 3). Three
// of a kind pays its own coins and gems; anything else pays ten coins per unit of the number the
// digits spell. The slot engine's own payout is not used.
struct MiniPrize {
    int64_t coins = 0;
    int64_t gems = 0;

    static MiniPrize of(int a, int b, int c);
    // "sfx/coins_get_short" up to 99 coins, "sfx/coins_get_mid" up to 499, "sfx/coins_get_long" above.
    static std::string collectSound(int64_t coins);
};
