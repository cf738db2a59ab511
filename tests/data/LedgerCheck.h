/*
 * Checks a list of ledger entries as a chain: neighbours are compared in pairs, then the last
 * entry is compared with amounts the caller got elsewhere. The other helper fetches the list, so a
 * test can feed one into the other and expect an empty string.
 */
#pragma once

#include <string>
#include <vector>

#include "data/Ledger.h"

namespace datatest {

// "" when every entry's amounts after are the previous entry's plus its change and the last entry
// ends at the given amounts; otherwise what is wrong.
inline std::string ledgerProblem(const std::vector<LedgerEntry>& entries, int64_t chips, int64_t gems,
                                 int64_t exp) {
    // The first entry serves only as the base of the second: its own change cannot be checked once
    // older entries have been dropped.
    for (size_t i = 1; i < entries.size(); ++i) {
        const LedgerEntry& before = entries[i - 1];
        const LedgerEntry& entry = entries[i];
        if (entry.chipsAfter != before.chipsAfter + entry.chips ||
            entry.gemsAfter != before.gemsAfter + entry.gems ||
            entry.expAfter != before.expAfter + entry.exp) {
            return "entry " + std::to_string(entry.seq) + " (" + entry.reason +
                   ") does not follow the one before";
        }
        if (entry.seq <= before.seq) return "entry " + std::to_string(entry.seq) + " out of order";
    }
    // An empty ledger passes whatever the given amounts are.
    if (entries.empty()) return "";
    const LedgerEntry& last = entries.back();
    if (last.chipsAfter != chips || last.gemsAfter != gems || last.expAfter != exp) {
        return "last entry " + std::to_string(last.chipsAfter) + "/" + std::to_string(last.gemsAfter) + "/" +
               std::to_string(last.expAfter) + " is not the record " + std::to_string(chips) + "/" +
               std::to_string(gems) + "/" + std::to_string(exp);
    }
    return "";
}

inline std::vector<LedgerEntry> wholeLedger() {
    return Ledger::latest(Ledger::kKept);
}

}  // namespace datatest
