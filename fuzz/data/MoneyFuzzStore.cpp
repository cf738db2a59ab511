/*
 * Gives the money fuzz targets one store per process and a fresh player per input, then checks the
 * amounts after the target has run. freshPlayer() must come first: it opens the store on the first
 * call, empties the tables and puts a new data centre in place of the last one. checkAmounts()
 * then compares three views of the same money: the stored items, the data centre's getters and the
 * chain of ledger entries.
 */
#include "MoneyFuzzStore.h"

#include <brimvale/settings.h>

#include <sqlcipher/sqlite3.h>

#include <cstdlib>
#include <memory>

#include "data/Amounts.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "stage/base/Log.h"
#include "stage/storage/LocalStorage.h"

namespace moneyfuzz {
namespace {

std::unique_ptr<DataCenter>& current() {
    static std::unique_ptr<DataCenter> dc;
    return dc;
}

// std::abort still fires in builds with NDEBUG, where an assert would be compiled out, and the
// fuzzer records it as a crash.
void abortUnless(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

DataCenter& freshPlayer() {
    static const bool opened = [] {
        stage::Log::setStderrEnabled(false);
        stage::localStorageInit("", brimvale::settings::kStoreKey);
        return stage::localStorageIsOpen();
    }();
    abortUnless(opened);
    // The previous input's data centre goes before its rows do, so it never outlives the records
    // it was made over.
    current().reset();
    Ledger::registerTables();
    sqlite3_exec(stage::localStorageHandle(),
                 "DELETE FROM ledger; DELETE FROM credited; DELETE FROM bought; DELETE FROM spin_state; "
                 "DELETE FROM data;",
                 nullptr, nullptr, nullptr);
    stage::localStorageSetItems({{"transfers", "2"},
                                 {"chips", std::to_string(kChips)},
                                 {"gems", std::to_string(kGems)},
                                 {"exp", std::to_string(kExp)},
                                 {"time", "0"}});
    current() = std::make_unique<DataCenter>();
    return *current();
}

void checkAmounts(const DataCenter& dc) {
    std::string chips, gems, exp;
    abortUnless(stage::localStorageGetItem("chips", &chips) && stage::localStorageGetItem("gems", &gems) &&
                stage::localStorageGetItem("exp", &exp));
    abortUnless(std::to_string(dc.getChips()) == chips && std::to_string(dc.getGems()) == gems &&
                std::to_string(dc.getXp()) == exp);
    abortUnless(dc.getChips() >= 0 && dc.getChips() <= Amounts::kMaxChips);
    abortUnless(dc.getGems() >= 0 && dc.getGems() <= Amounts::kMaxGems);
    abortUnless(dc.getXp() >= 0 && dc.getXp() <= Amounts::kMaxExp);
    std::vector<LedgerEntry> entries = Ledger::latest(Ledger::kKept);
    // Entries run from oldest to newest, and the first one has no predecessor to be checked
    // against. After an entry with chipsAfter 50000, one with chips -50 must show 49950.
    for (size_t i = 1; i < entries.size(); ++i) {
        const LedgerEntry& before = entries[i - 1];
        const LedgerEntry& entry = entries[i];
        abortUnless(entry.chipsAfter == before.chipsAfter + entry.chips &&
                    entry.gemsAfter == before.gemsAfter + entry.gems &&
                    entry.expAfter == before.expAfter + entry.exp);
    }
    if (!entries.empty()) abortUnless(entries.back().chipsAfter == dc.getChips());
}

}  // namespace moneyfuzz
