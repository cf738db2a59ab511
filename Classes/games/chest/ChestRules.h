#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/LedgerChange.h"
#include "games/chest/ChestOutcome.h"

// The chest game's odds, amounts, star bar and stored counters. A chest is decided and paid in one
// keyed change at the tap: its price, its prize, the big bonus its star reaches and the new counters
// (the last three in the key-value defaults), so leaving or crashing during the animation loses nothing
// and a chest is never paid twice.
class ChestRules {
  public:
    static constexpr int64_t kPrice = 2;  // gems
    static constexpr int kStarsMax = 20;
    static constexpr int kEarlyTries = 10;  // chests with equal odds
    static constexpr const char* kStarsKey = "STAR_COUNTER";
    static constexpr const char* kTriesKey = "cgame_trys";
    static constexpr const char* kLobbyKey = "cg_param_lobby";
    // Chests opened, ever; numbers each chest's change so that each is applied once.
    static constexpr const char* kOpenedKey = "cgame_opened";

    // A non-negative random integer below n (n > 0).
    using Draw = std::function<int64_t(int64_t n)>;
    static int64_t drawLrand48(int64_t n);

    // Stored counters, clamped to their ranges when read (a damaged value never breaks the bar).
    static int storedStars();
    static int storedTries();
    static int64_t storedOpened();
    static int storedLobby();  // 1 when unset or not a lobby

    // 0 coins, 1 star, 2 gems: equal odds while tries < 10, then 59 % coins, 20 % gems, 21 % star.
    static int typeFor(int tries, const Draw& draw);
    // The whole outcome of a chest opened with these counters.
    static ChestOutcome decide(int stars, int tries, const Draw& draw);
    // The big bonus of a counter value (4, 8, 12, 16, 20); false for the others.
    static bool bigBonus(int stars, int64_t* chips, int64_t* gems);
    static const char* bonusLog(int stars);

    // The keyed change that charges the chest and pays all of its outcome.
    static LedgerChange change(const ChestOutcome& outcome, int64_t opened);

  private:
    ChestRules() = delete;
    static int64_t _storedNumber(const char* key, int64_t fallback);
};
