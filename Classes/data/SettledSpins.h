#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/FreeSpinSeries.h"
#include "data/LedgerChange.h"
#include "data/PendingBonus.h"
#include "data/PendingSpin.h"
#include "data/SpinAwards.h"

class LedgerChanges;
class LedgerCommit;

// A spin from its charge to its pay, and what it leaves for the machine's next entry (a free-spin
// series, a pending bonus). The charge keeps the spin as pending in the store, so a kill before the
// pay leaves it for the next start, which pays it.
class SettledSpins {
  public:
    SettledSpins(LedgerCommit& record, LedgerChanges& changes);

    // See DataCenter::chargeSpin / settleSpin.
    bool charge(const PendingSpin& spin, const SpinAwards& awards);
    bool settle();
    const PendingSpin* pending() const { return _pending ? &*_pending : nullptr; }
    int64_t lastChargeSeq() const { return _chargeSeq; }
    // At the load: pays a spin an earlier run left unpaid.
    void recover();
    std::optional<int64_t> takeRecoveredPay();
    // A spin an earlier run left unpaid, still in the store (none while this run's spin is on the
    // reels); the text its ledger entry names it by; clearing it from the store, as a write of a
    // transaction.
    std::optional<PendingSpin> leftByEarlierRun() const;
    static std::string ref(const PendingSpin& spin);
    static bool clearStored();

    void saveFreeSpinSeries(const FreeSpinSeries& series);
    void clearFreeSpinSeries();
    std::optional<FreeSpinSeries> freeSpinSeries() const;
    void savePendingBonus(const PendingBonus& bonus);
    void clearPendingBonus();
    std::optional<PendingBonus> pendingBonus() const;
    ChangeStatus payBonusPick(int64_t prize, const std::optional<PendingBonus>& left);

  private:
    bool _pay(const PendingSpin& spin, bool recovery, int64_t* paid);
    bool _writeCharge(const PendingSpin& spin, const SpinAwards& awards) const;

    LedgerCommit& _record;
    LedgerChanges& _changes;
    std::optional<PendingSpin> _pending;
    int64_t _chargeSeq = 0;
    std::optional<int64_t> _recoveredPay;
};
