#pragma once

#include <deque>
#include <functional>

#include "data/LedgerChange.h"
#include "stage/storage/LocalStorage.h"

class LedgerCommit;
class UserDefaultSQL;

// The door for changes of the amounts: checks a change, applies it through the one store transaction,
// and keeps the credits that arrive before the player record is loaded, applying them in order once it
// is. Charges are refused until then: one refused later could not be taken back from its caller.
class LedgerChanges {
  public:
    using After = std::function<void(ChangeStatus)>;

    LedgerChanges(LedgerCommit& record, UserDefaultSQL* store);

    // Applies the change, or queues it while the record is not loaded; after hears the final status.
    ChangeStatus apply(const LedgerChange& change, After after, const stage::LocalStorageItems& rows = {});
    // One-amount change, as the plain add and subtract operations make it.
    ChangeStatus applyOne(const char* reason, int64_t chips, int64_t gems, int64_t exp, bool push);
    // Applies a checked change now, with alsoWrite's rows in its transaction.
    ChangeStatus applyNow(const LedgerChange& change, const stage::LocalStorageItems& rows = {},
                          const std::function<bool()>& alsoWrite = nullptr);
    // A known reason, amounts within their caps, no empty defaults key, no row of the record's own.
    bool valid(const LedgerChange& change, const stage::LocalStorageItems& rows) const;

    bool loaded() const { return _loaded; }
    // The record is loaded from now on; what waited is applied by drain.
    void setLoaded() { _loaded = true; }
    void drain();

  private:
    struct Waiting {
        LedgerChange change;
        After after;
        stage::LocalStorageItems rows;
    };

    LedgerCommit& _record;
    UserDefaultSQL* _store;
    bool _loaded = false;
    std::deque<Waiting> _waiting;
};
