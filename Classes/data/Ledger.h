#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/LedgerEntry.h"

// The ledger and the other money records, in tables of their own beside the key-value table of the
// encrypted store: the entries (the latest kKept), the keys credited once, the defaults entries that
// changes bought, and the spin records (pending spin, free-spin series, pending bonus) as JSON text.
// Writers run inside stage::localStorageTransaction, so they commit with the amounts or not at all.
class Ledger {
  public:
    static constexpr int64_t kKept = 10000;

    struct Bought {
        std::string key;
        std::string value;
        bool flushed = false;  // known to have reached the defaults file
    };

    // Makes every open of the store create the tables.
    static void registerTables();

    // Writers (inside a transaction). append fills in entry->seq.
    static bool append(LedgerEntry* entry);
    static bool markCredited(const std::string& key, int64_t seq);
    static bool saveBought(const std::vector<std::pair<std::string, std::string>>& entries, int64_t seq);
    static bool setState(const std::string& name, const std::string& value);  // "" removes it

    // Outside a transaction: after the defaults file was written.
    static void markFlushed(const std::vector<std::pair<std::string, std::string>>& entries);

    // Readers.
    static bool isCredited(const std::string& key);
    static std::optional<std::string> state(const std::string& name);
    static std::vector<Bought> bought();
    static std::optional<LedgerEntry> last();
    // The latest count entries, oldest first.
    static std::vector<LedgerEntry> latest(int64_t count);
    // The kept entries after seq, oldest first.
    static std::vector<LedgerEntry> since(int64_t seq);
    // The seq of the latest entry before seq with this reason and ref.
    static std::optional<int64_t> lastSeq(const std::string& reason, const std::string& ref, int64_t before);

  private:
    Ledger() = default;
};
