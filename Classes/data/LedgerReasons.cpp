/*
 * Keeps the closed list of reasons, built at first use, and finds a reason in it by exact match.
 */
#include "data/LedgerReasons.h"

#include <algorithm>

const std::vector<std::string>& LedgerReasons::all() {
    // A reason added here also needs a row in LedgerWords, or its bare name is shown.
    static const std::vector<std::string> reasons = {
        "new",      "cloud",     "spin",  "win",     "recovery", "levelup", "bonus",
        "doubleup", "freespins", "war",   "puzzle",  "chest",    "mini",    "purchase",
        "refund",   "gift",      "video", "console", "unlock",   "booster", "speedup"};
    return reasons;
}

bool LedgerReasons::known(const std::string& reason) {
    const std::vector<std::string>& reasons = all();
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}
