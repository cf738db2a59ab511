#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One change of the player's amounts, as DataCenter::applyChange takes it.
struct LedgerChange {
    // Why: new, cloud, spin, win, recovery, levelup, bonus, doubleup, freespins, war, puzzle, chest,
    // mini, purchase, refund, gift, video, console, unlock, booster, speedup.
    std::string reason;
    // Non-empty: the change is applied at most once, ever (an order id, a configuration version, a
    // one-time gift's name); a repeat is logged and ignored.
    std::string key;
    int64_t chips = 0;
    int64_t gems = 0;
    int64_t exp = 0;
    // What the change buys in the engine's key-value defaults (key, text as the defaults hold it, e.g.
    // "true" for a flag): stored with the change and written to the defaults right after it.
    std::vector<std::pair<std::string, std::string>> defaults;
    // Push the cloud copy after it.
    bool push = false;
    // All of it or nothing: refused (OverCap) where a cap would cut the credit short, as for a
    // purchase, which the store refunds when it is never acknowledged.
    bool whole = false;
};

enum class ChangeStatus {
    Applied,
    Duplicate,     // its key was applied before: nothing changed
    Insufficient,  // an amount would go below 0: nothing changed
    Invalid,       // unknown reason, an amount beyond its cap, an empty defaults key: nothing changed
    Queued,        // the player record is not loaded yet: applied, in order, right after the load
    Failed,        // the store could not write it: nothing changed
    OverCap,       // a whole change would pass a cap: nothing changed
};
