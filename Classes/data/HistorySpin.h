#pragma once

#include <cstdint>
#include <vector>

#include "data/PaidLine.h"

// One settled spin as the spin history keeps it.
struct HistorySpin {
    int64_t seq = 0;
    int64_t at = 0;  // Unix seconds of its pay
    int machine = 0;
    int64_t betPerLine = 0;
    int lines = 0;
    int booster = 0;                       // 0 or 1 when none
    int spinType = 0;                      // 1 tapped, 2 automatic, 3 free
    std::vector<std::vector<int>> window;  // column by column, top cell first; -1 a missing cell
    std::vector<PaidLine> paidLines;
    int64_t win = 0;               // payout x booster, as paid
    std::vector<int> features;     // the special-symbol rules it met
    std::vector<int64_t> entries;  // the ledger entries it made: its charge first, then its pay
    bool recovered = false;        // paid at a start after the run that charged it ended
};
