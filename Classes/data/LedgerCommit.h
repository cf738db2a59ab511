#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/LedgerEntry.h"
#include "stage/storage/LocalStorage.h"

namespace stage {
class UserDefault;
}
class UserDefaultSQL;

// The player's amounts and the one store transaction that changes them: the new record, its ledger
// entries, a credited key, what the change bought in the key-value defaults and the caller's own rows,
// all or nothing. The amounts held here move only after that transaction is stored.
class LedgerCommit {
  public:
    struct Totals {
        int64_t chips = 0;
        int64_t gems = 0;
        int64_t exp = 0;
    };
    using Defaults = std::vector<std::pair<std::string, std::string>>;
    using Write = std::function<bool()>;

    // push sends the cloud copy; saved() calls it when asked to.
    LedgerCommit(stage::UserDefault* defaults, UserDefaultSQL* store, std::function<void()> push);

    Totals totals() const { return _totals; }
    int64_t chips() const { return _totals.chips; }
    int64_t gems() const { return _totals.gems; }
    int64_t exp() const { return _totals.exp; }
    int64_t dailyBonusTime() const { return _dailyBonusTime; }
    void setDailyBonusTime(int64_t time) { _dailyBonusTime = time; }
    // The amounts as read from a stored record; nothing is written.
    void take(const Totals& totals) { _totals = totals; }

    // The record's rows for these amounts.
    stage::LocalStorageItems recordItems(const Totals& totals) const;

    // Writes the entries (their changes filled in from the amounts before, the last one ending at
    // after), the record, the credited key, the defaults bought and alsoWrite's rows in one
    // transaction, then takes the new amounts and writes what the change bought to the defaults.
    bool commit(std::vector<LedgerEntry>* entries, const Totals& after, const std::string& key,
                const Defaults& defaults, const stage::LocalStorageItems& items, const Write& alsoWrite,
                bool recordInStore);
    // The same, with no key, nothing bought and the record where the store keeps it.
    bool commit(std::vector<LedgerEntry>* entries, const Totals& after, const Write& alsoWrite);
    // A record replaced as a whole (a new player, the cloud copy): its entry holds the differences
    // from the ledger's last amounts, so the ledger still adds up.
    bool replace(const char* reason, const Totals& record, const stage::LocalStorageItems& items,
                 bool recordInStore, const std::string& ref = "", const Write& alsoWrite = nullptr);
    // The record alone, without a ledger entry; pushes on success.
    void save();
    // Logs the stored amounts, and pushes the cloud copy when asked.
    void saved(bool push);
    // What changes bought in the defaults, where a crash or a lost defaults file parted them.
    void restoreBought();

  private:
    void _fillEntries(std::vector<LedgerEntry>* entries, const Totals& after) const;
    void _writeBought(const Defaults& defaults);

    stage::UserDefault* _defaults;
    UserDefaultSQL* _store;
    std::function<void()> _push;
    Totals _totals;
    int64_t _dailyBonusTime = 0;
};
