#include "data/SettledSpins.h"

#include <algorithm>
#include <vector>

#include "bridge/HostEnvelope.h"
#include "data/Amounts.h"
#include "data/Ledger.h"
#include "data/LedgerChanges.h"
#include "data/LedgerCommit.h"
#include "data/RecordText.h"
#include "data/SpinCost.h"
#include "data/SpinHistory.h"
#include "data/SpinRecords.h"
#include "korvel/wwSpinConf.h"
#include "stage/base/Log.h"
#include "utils/Util.h"

namespace {

const char* const kPendingSpin = "pending_spin";
const char* const kFreeSpins = "free_spins";
const char* const kPendingBonus = "pending_bonus";

std::optional<PendingSpin> storedPendingSpin() {
    std::optional<std::string> text = Ledger::state(kPendingSpin);
    if (!text) return std::nullopt;
    std::optional<PendingSpin> spin = SpinRecords::pendingSpin(HostEnvelope::parse(*text));
    if (!spin) stage::log("stored pending spin unreadable, ignored: %s", text->c_str());
    return spin;
}

}  // namespace

SettledSpins::SettledSpins(LedgerCommit& record, LedgerChanges& changes)
    : _record(record), _changes(changes) {}

std::string SettledSpins::ref(const PendingSpin& spin) {
    return "machine " + std::to_string(spin.machine) + " window " + spin.window;
}

std::optional<PendingSpin> SettledSpins::leftByEarlierRun() const {
    return _pending ? std::nullopt : storedPendingSpin();
}

bool SettledSpins::clearStored() {
    return Ledger::setState(kPendingSpin, "");
}

bool SettledSpins::charge(const PendingSpin& spin, const SpinAwards& awards) {
    if (!_changes.loaded() || _pending) {
        stage::log(_changes.loaded() ? "spin refused: the previous spin is not paid yet"
                                     : "spin refused: the player record is not loaded");
        return false;
    }
    if (spin.betPerLine < 0 || spin.lines < 0 || spin.booster < 0 || spin.payout < 0 || spin.expBonus < 0 ||
        spin.levelupReward < 0 || spin.payout > Amounts::kMaxChips || spin.betPerLine > Amounts::kMaxChips ||
        spin.levelupReward > Amounts::kMaxChips || spin.expBonus > Amounts::kMaxExp ||
        !RecordText::isUtf8(spin.window)) {
        stage::log("spin refused: invalid spin record");
        return false;
    }
    if (!SpinCost::affordable(spin, _record.chips(), _record.gems())) return false;
    LedgerCommit::Totals after;
    Amounts::add(_record.chips(), -SpinCost::chips(spin), Amounts::Kind::Chips, &after.chips);
    Amounts::add(_record.gems(), -SpinCost::gems(spin), Amounts::Kind::Gems, &after.gems);
    Amounts::add(_record.exp(), spin.betPerLine, Amounts::Kind::Exp, &after.exp);
    std::vector<LedgerEntry> entries{{}};
    entries[0].reason = "spin";
    entries[0].ref = ref(spin);
    if (!_record.commit(&entries, after, [&] { return _writeCharge(spin, awards); })) return false;
    _pending = spin;
    _chargeSeq = entries[0].seq;
    // The charge pushes nothing: the pay does, once.
    _record.saved(false);
    return true;
}

// The rows of a charge besides its amounts: the pending spin, what it awards, the series it plays.
bool SettledSpins::_writeCharge(const PendingSpin& spin, const SpinAwards& awards) const {
    if (!Ledger::setState(kPendingSpin, HostEnvelope::compact(SpinRecords::toJson(spin)))) return false;
    std::optional<FreeSpinSeries> series = awards.series;
    if (!series && spin.spinType == korvel::free_spin) {
        series = freeSpinSeries();
        if (series && series->machine == spin.machine && series->left > 0) {
            --series->left;
        } else {
            series.reset();
        }
    }
    if (series && !Ledger::setState(kFreeSpins, HostEnvelope::compact(SpinRecords::toJson(*series))))
        return false;
    return !awards.bonus ||
           Ledger::setState(kPendingBonus, HostEnvelope::compact(SpinRecords::toJson(*awards.bonus)));
}

bool SettledSpins::settle() {
    if (!_pending) {
        stage::log("no spin to settle");
        return false;
    }
    int64_t paid = 0;
    if (!_pay(*_pending, false, &paid)) return false;
    _pending.reset();
    return true;
}

bool SettledSpins::_pay(const PendingSpin& spin, bool recovery, int64_t* paid) {
    const int64_t chipsBefore = _record.chips();
    const int64_t win = SpinCost::win(spin);
    LedgerCommit::Totals after;
    Amounts::add(_record.chips(), win, Amounts::Kind::Chips, &after.chips);
    Amounts::add(after.chips, spin.levelupReward, Amounts::Kind::Chips, &after.chips);
    Amounts::add(_record.gems(), 0, Amounts::Kind::Gems, &after.gems);
    Amounts::add(_record.exp(), spin.expBonus, Amounts::Kind::Exp, &after.exp);
    std::vector<LedgerEntry> entries;
    LedgerEntry entry;
    entry.ref = ref(spin);
    if (!recovery && spin.levelupReward > 0) {
        // The win, then the level-up reward it earned; the last entry ends at the amounts.
        entry.reason = "win";
        entry.chips = std::min(win, after.chips - _record.chips());
        entry.exp = after.exp - _record.exp();
        entries.push_back(entry);
        entry.chips = entry.exp = 0;
        entry.reason = "levelup";
    } else {
        entry.reason = recovery ? "recovery" : "win";
    }
    entries.push_back(entry);
    if (!_record.commit(&entries, after,
                        [&] { return clearStored() && SpinHistory::append(spin, win, entries, recovery); }))
        return false;
    *paid = after.chips - chipsBefore;
    _record.saved(true);
    return true;
}

void SettledSpins::saveFreeSpinSeries(const FreeSpinSeries& series) {
    if (!Ledger::setState(kFreeSpins, HostEnvelope::compact(SpinRecords::toJson(series)))) {
        stage::log("free-spin series could not be stored");
    }
}

void SettledSpins::clearFreeSpinSeries() {
    if (!Ledger::setState(kFreeSpins, "")) stage::log("free-spin series could not be cleared");
}

std::optional<FreeSpinSeries> SettledSpins::freeSpinSeries() const {
    std::optional<std::string> text = Ledger::state(kFreeSpins);
    return text ? SpinRecords::freeSpinSeries(HostEnvelope::parse(*text)) : std::nullopt;
}

void SettledSpins::savePendingBonus(const PendingBonus& bonus) {
    if (!Ledger::setState(kPendingBonus, HostEnvelope::compact(SpinRecords::toJson(bonus)))) {
        stage::log("pending bonus could not be stored");
    }
}

void SettledSpins::clearPendingBonus() {
    if (!Ledger::setState(kPendingBonus, "")) stage::log("pending bonus could not be cleared");
}

std::optional<PendingBonus> SettledSpins::pendingBonus() const {
    std::optional<std::string> text = Ledger::state(kPendingBonus);
    return text ? SpinRecords::pendingBonus(HostEnvelope::parse(*text)) : std::nullopt;
}

ChangeStatus SettledSpins::payBonusPick(int64_t prize, const std::optional<PendingBonus>& left) {
    LedgerChange change;
    change.reason = "bonus";
    change.chips = prize;
    if (prize < 0 || !_changes.valid(change, {})) return ChangeStatus::Invalid;
    // A pick is never queued: its record could not follow it.
    if (!_changes.loaded()) {
        stage::log("bonus pick refused: the player record is not loaded");
        return ChangeStatus::Failed;
    }
    const std::string record = left ? HostEnvelope::compact(SpinRecords::toJson(*left)) : std::string();
    return _changes.applyNow(change, {}, [&record] { return Ledger::setState(kPendingBonus, record); });
}

// A spin this run charged is still on the reels; only one left by an earlier run is paid here.
void SettledSpins::recover() {
    std::optional<PendingSpin> spin = leftByEarlierRun();
    if (!spin) return;
    int64_t paid = 0;
    if (!_pay(*spin, true, &paid)) {
        stage::log("unfinished spin could not be paid, kept for the next start");
        return;
    }
    stage::log("recovered unfinished spin: paid %s", Util::int2Str(paid).c_str());
    _recoveredPay = paid;
}

std::optional<int64_t> SettledSpins::takeRecoveredPay() {
    std::optional<int64_t> paid = _recoveredPay;
    _recoveredPay.reset();
    return paid;
}
