#pragma once

#include <cstdint>
#include <string>

#include "data/LedgerEntry.h"

// Ledger entries in the words a player reads ("Store purchase +140,000 coins"), one row per reason of
// the ledger. A reason also says what it belongs to: a spin's own entries (its stake, pay, level-up
// reward), the machines' games played around the spins, or other money.
class LedgerWords {
  public:
    enum class Kind { Spin, Play, Other };
    struct Words {
        const char* reason;
        const char* title;
        Kind kind;
        int64_t gemPrice;  // a fixed price the entry's change nets out (the chest's two gems), else 0
    };

    // nullptr for a reason without words.
    static const Words* find(const std::string& reason);
    // The entry as a line: its title and each amount it changed, signed and grouped by thousands.
    static std::string describe(const LedgerEntry& entry);
    static bool isSpin(const std::string& reason);
    // Won or lost playing: the spins and the machines' games.
    static bool isPlay(const std::string& reason);
    // "+2,690 coins", "−2 gems" ("+2,690" with no unit); "" for 0.
    static std::string amount(int64_t value, const char* unit, const char* oneUnit);

  private:
    LedgerWords() = delete;
};
