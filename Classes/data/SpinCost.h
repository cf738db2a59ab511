#pragma once

#include <cstdint>

#include "data/Amounts.h"
#include "data/PendingSpin.h"

// What a spin costs and what its payout is multiplied by, for the scene's check before a spin, the
// data centre's charge and pay, and the simulator. A free spin costs nothing and has no booster.
class SpinCost {
  public:
    // Bet per line x lines, at most the chips' cap; 0 when either is not positive. Inline: the
    // simulator links no game code.
    static int64_t totalBet(int64_t betPerLine, int64_t lines) {
        if (betPerLine <= 0 || lines <= 0) return 0;
        int64_t product = 0;
        if (__builtin_mul_overflow(betPerLine, lines, &product) || product > Amounts::kMaxChips)
            return Amounts::kMaxChips;
        return product;
    }

    static int64_t chips(const PendingSpin& spin);
    // The same for a spin kept elsewhere (a history row): 0 for a free spin, else the total bet.
    static int64_t chips(int spinType, int64_t betPerLine, int64_t lines);
    static int64_t gems(const PendingSpin& spin);
    // The booster's multiplier; 1 for a free spin or none.
    static int64_t payMultiplier(const PendingSpin& spin);
    // The payout times payMultiplier, at most the chips' cap.
    static int64_t win(const PendingSpin& spin);
    // The one test of a spin's cost: the check before a spin and the charge both ask it.
    static bool affordable(const PendingSpin& spin, int64_t chips, int64_t gems);

  private:
    SpinCost() = delete;
    static bool _free(int spinType);
};
