#pragma once

#include <vector>

#include "data/HistorySpin.h"
#include "data/LedgerEntry.h"

// The history dialog and the play-time reminder in the development gallery, with sample spins and
// entries: "history" (the list), "history_spin" (one spin), "history_free" (one free spin),
// "history_money" (the other money) and "reminder".
class HistorySamples {
  public:
    static void addTo();
    // Spins of machine 1 as the engine decides their windows, newest first.
    static std::vector<HistorySpin> spins();
    static std::vector<LedgerEntry> money();

  private:
    HistorySamples() = delete;
};
