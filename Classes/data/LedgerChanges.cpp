/*
 * Decides whether a requested change of the amounts may happen, works out the totals after it and
 * hands both to LedgerCommit to store. Changes normally enter by apply, which checks them and then
 * either queues them or passes them to applyNow. Once the record is loaded, setLoaded comes first
 * and drain right after it, since a change applied between the two would overtake the waiting
 * ones. applyNow does not call valid itself, so a direct caller must have done so.
 */
#include "data/LedgerChanges.h"

#include <utility>
#include <vector>

#include "bridge/HostEnvelope.h"
#include "data/Amounts.h"
#include "data/Ledger.h"
#include "data/LedgerCommit.h"
#include "data/LedgerReasons.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"

namespace {

std::string defaultsText(const LedgerCommit::Defaults& defaults) {
    // No entries give "", not an empty JSON object, as LedgerEntry promises. A key listed twice
    // keeps its last value, as in Ledger::saveBought.
    if (defaults.empty()) return "";
    Json::Value object(Json::objectValue);
    for (const auto& [key, value] : defaults) object[key] = value;
    return HostEnvelope::compact(object);
}

}  // namespace

LedgerChanges::LedgerChanges(LedgerCommit& record, UserDefaultSQL* store) : _record(record), _store(store) {}

ChangeStatus LedgerChanges::apply(const LedgerChange& change, After after,
                                  const stage::LocalStorageItems& rows) {
    if (!valid(change, rows)) {
        if (after) after(ChangeStatus::Invalid);
        return ChangeStatus::Invalid;
    }
    if (!_loaded) {
        // Only credits wait: a charge refused later could not be taken back from its caller.
        if (change.chips < 0 || change.gems < 0 || change.exp < 0) {
            stage::log("change %s refused: the player record is not loaded", change.reason.c_str());
            if (after) after(ChangeStatus::Failed);
            return ChangeStatus::Failed;
        }
        stage::log("change %s %s queued until the player record is loaded", change.reason.c_str(),
                   change.key.c_str());
        // The change and its rows are copied, because the caller's references may be gone by the
        // time drain runs. The callback does not hear Queued, only the outcome later.
        _waiting.push_back({change, std::move(after), rows});
        return ChangeStatus::Queued;
    }
    ChangeStatus status = applyNow(change, rows);
    if (after) after(status);
    return status;
}

ChangeStatus LedgerChanges::applyOne(const char* reason, int64_t chips, int64_t gems, int64_t exp,
                                     bool push) {
    LedgerChange change;
    change.reason = reason;
    change.chips = chips;
    change.gems = gems;
    change.exp = exp;
    change.push = push;
    return apply(change, nullptr);
}

bool LedgerChanges::valid(const LedgerChange& change, const stage::LocalStorageItems& rows) const {
    bool ok = LedgerReasons::known(change.reason);
    // Both signs are bounded, so a charge larger than the cap is refused as well. Whether the
    // balance covers a charge is left to applyNow.
    const std::pair<int64_t, Amounts::Kind> amounts[] = {{change.chips, Amounts::Kind::Chips},
                                                         {change.gems, Amounts::Kind::Gems},
                                                         {change.exp, Amounts::Kind::Exp}};
    for (const auto& [amount, kind] : amounts)
        ok = ok && amount >= -Amounts::cap(kind) && amount <= Amounts::cap(kind);
    for (const auto& entry : change.defaults) ok = ok && !entry.first.empty();
    // The player record's own rows (and the transfer counter) are written by the data centre alone.
    const stage::LocalStorageItems record = _record.recordItems(_record.totals());
    // Only the names in record matter here, not its values. A row under one of them would put a
    // second value for the same key into the transaction.
    for (const auto& row : rows) {
        ok = ok && !row.first.empty() && row.first != "transfers";
        for (const auto& own : record) ok = ok && row.first != own.first;
    }
    if (!ok) stage::log("invalid change %s ignored", change.reason.c_str());
    return ok;
}

ChangeStatus LedgerChanges::applyNow(const LedgerChange& change, const stage::LocalStorageItems& rows,
                                     const std::function<bool()>& alsoWrite) {
    // Checked before the amounts, so a repeat is reported as Duplicate even when the balance could
    // no longer cover it. An empty key is not looked up, and such a change can be applied
    // repeatedly.
    if (!change.key.empty() && Ledger::isCredited(change.key)) {
        stage::log("credit %s already applied, ignored", change.key.c_str());
        return ChangeStatus::Duplicate;
    }
    LedgerCommit::Totals after;
    // The sums go into a separate Totals, so a refusal at any of the three leaves nothing to undo.
    if (!Amounts::add(_record.chips(), change.chips, Amounts::Kind::Chips, &after.chips) ||
        !Amounts::add(_record.gems(), change.gems, Amounts::Kind::Gems, &after.gems) ||
        !Amounts::add(_record.exp(), change.exp, Amounts::Kind::Exp, &after.exp)) {
        return ChangeStatus::Insufficient;
    }
    // If the cap is 1,000 and the balance 950, a credit of 100 can only add 50; the difference 50
    // is not 100, so a whole change stops here. Any other change goes on with the 50.
    if (change.whole &&
        (after.chips - _record.chips() != change.chips || after.gems - _record.gems() != change.gems ||
         after.exp - _record.exp() != change.exp)) {
        return ChangeStatus::OverCap;
    }
    // One entry, left without amounts: being the last of its list, it gets them in LedgerCommit
    // from the totals, and so records what was really added after a cap.
    std::vector<LedgerEntry> entries{{}};
    entries[0].reason = change.reason;
    entries[0].ref = change.key;
    entries[0].defaults = defaultsText(change.defaults);
    if (!_record.commit(&entries, after, change.key, change.defaults, rows, alsoWrite,
                        _store->isTransferred())) {
        return ChangeStatus::Failed;
    }
    // Only after the commit, so the cloud copy is not sent an amount the store failed to keep.
    _record.saved(change.push);
    return ChangeStatus::Applied;
}

void LedgerChanges::drain() {
    while (!_waiting.empty()) {
        // Taken off the queue before its callback runs, so a callback that reaches drain again
        // does not find it twice. Of two waiting credits with the same key, the first is applied
        // and the second ends as Duplicate.
        Waiting next = std::move(_waiting.front());
        _waiting.pop_front();
        ChangeStatus status = applyNow(next.change, next.rows);
        if (next.after) next.after(status);
    }
}
