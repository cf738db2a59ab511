#pragma once

#include <cstdint>

#include "data/PendingSpin.h"
#include "data/SpinAwards.h"

// The two money steps of a spin, each in one place: the charge with its pending record before any
// reel moves, and the pay when the last reel lands. The stake is fixed at the charge: the pay, the
// mega-win test, the level-up reward and the experience bonus come from the record, never from the
// bet or booster shown later.
class SpinBank {
  public:
    // False when refused (too few chips or gems, the store failed); nothing changed then. What the
    // spin awards is kept with the charge.
    static bool charge(const PendingSpin& stake, const SpinAwards& awards = {});
    // Pays the charged spin's win, experience bonus and level-up reward and clears its record.
    static bool settle();

    static int64_t totalBet(const PendingSpin& stake);
    // The payout times the booster charged (1 when none).
    static int64_t win(const PendingSpin& stake);
};
