#pragma once

#include <cstdint>
#include <string>

// One row of the ledger: a change of the amounts and the amounts after it.
struct LedgerEntry {
    int64_t seq = 0;
    int64_t at = 0;  // Unix seconds
    std::string reason;
    int64_t chips = 0;
    int64_t gems = 0;
    int64_t exp = 0;
    int64_t chipsAfter = 0;
    int64_t gemsAfter = 0;
    int64_t expAfter = 0;
    std::string ref;
    std::string defaults;  // JSON object of the defaults entries it bought, "" when none
};
