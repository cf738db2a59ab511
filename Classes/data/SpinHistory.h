#pragma once

#include <cstdint>
#include <vector>

#include "data/HistorySpin.h"
#include "data/LedgerEntry.h"
#include "data/PendingSpin.h"

// The last settled spins (the latest kKept), in a table of their own beside the ledger in the
// encrypted store: what a player looks at when a win seems unpaid. A row is written by the settle,
// in the settle's own transaction, so a spin is in the history exactly when its pay is in the ledger.
class SpinHistory {
  public:
    static constexpr int64_t kKept = 100;

    // Makes every open of the store create the table.
    static void registerTables();
    // Inside the settle's transaction: the spin paid with win (payout x booster) and the pay's ledger
    // entries (their seq filled in); its charge is found in the ledger. False when the row could not
    // be written, which rolls the settle back.
    static bool append(const PendingSpin& spin, int64_t win, const std::vector<LedgerEntry>& pay,
                       bool recovered);
    // The latest count spins, newest first.
    static std::vector<HistorySpin> latest(int64_t count = kKept);

  private:
    SpinHistory() = delete;
};
