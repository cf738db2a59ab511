#pragma once

#include <json/json.h>

#include <cstdio>
#include <string>

#include "data/HistorySpin.h"
#include "data/LedgerEntry.h"

// The player record, the spin left pending, the latest ledger entries and the spin history of a data
// folder, for support and tests. Read-only: no recovery, nothing moved aside or written, nothing sent.
class RecordReport {
  public:
    static constexpr int kEntries = 100;

    // False when the folder holds no readable store.
    static bool build(const std::string& dataDir, Json::Value* report);
    // The report as one JSON object on out; 0, or 1 when the folder holds no readable store.
    static int print(const std::string& dataDir, std::FILE* out);

  private:
    RecordReport() = default;
    static Json::Value _entry(const LedgerEntry& entry);
    static Json::Value _spin(const HistorySpin& spin);
};
