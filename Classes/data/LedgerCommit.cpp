/*
 * Holds the player's amounts in memory and stores each change of them with its ledger entries.
 * commit completes the entries, writes everything in one store transaction, takes over the new
 * amounts and last writes the bought values to the defaults. The defaults cannot join that
 * transaction, so a bought value stays unflushed in the ledger until they are written, and
 * restoreBought settles at a load what was left between the two. The record itself lives in the
 * store or in the defaults, as the store's isTransferred says.
 */
#include "data/LedgerCommit.h"

#include <ctime>
#include <optional>

#include "data/Ledger.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"
#include "utils/Util.h"

LedgerCommit::LedgerCommit(stage::UserDefault* defaults, UserDefaultSQL* store, std::function<void()> push)
    : _defaults(defaults), _store(store), _push(std::move(push)) {}

// The time comes from this object, not from totals, so storing new amounts stores the current
// bonus time with them. LedgerChanges::valid takes the reserved row names from here.
stage::LocalStorageItems LedgerCommit::recordItems(const Totals& totals) const {
    return {{"chips", Util::int2Str(totals.chips)},
            {"exp", Util::int2Str(totals.exp)},
            {"time", Util::int2Str(_dailyBonusTime)},
            {"gems", Util::int2Str(totals.gems)}};
}

void LedgerCommit::_fillEntries(std::vector<LedgerEntry>* entries, const Totals& after) const {
    // The balance ahead of the entry being filled. From 1,000 chips, with a first entry of -50 and
    // an end at 1,150, the first gets chipsAfter 950 and the last gets chips 200. Whatever amounts
    // the last entry carried are overwritten.
    Totals before = _totals;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (size_t i = 0; i < entries->size(); ++i) {
        LedgerEntry& entry = (*entries)[i];
        entry.at = now;
        // Entries before the last carry their changes already; the last ends at the new amounts.
        if (i + 1 == entries->size()) {
            entry.chipsAfter = after.chips;
            entry.gemsAfter = after.gems;
            entry.expAfter = after.exp;
            entry.chips = after.chips - before.chips;
            entry.gems = after.gems - before.gems;
            entry.exp = after.exp - before.exp;
        } else {
            entry.chipsAfter = before.chips += entry.chips;
            entry.gemsAfter = before.gems += entry.gems;
            entry.expAfter = before.exp += entry.exp;
        }
    }
}

bool LedgerCommit::commit(std::vector<LedgerEntry>* entries, const Totals& after, const std::string& key,
                          const Defaults& defaults, const stage::LocalStorageItems& items,
                          const Write& alsoWrite, bool recordInStore) {
    _fillEntries(entries, after);
    stage::LocalStorageItems record = items;
    if (recordInStore) {
        stage::LocalStorageItems amounts = recordItems(after);
        record.insert(record.end(), amounts.begin(), amounts.end());
    }
    bool ok = stage::localStorageTransaction([&] {
        if (!stage::localStorageWriteItems(record)) return false;
        for (LedgerEntry& entry : *entries) {
            if (!Ledger::append(&entry)) return false;
        }
        // Known only once the entries are appended, so the key and the bought values come after
        // them. alsoWrite runs last and can use the seq numbers now filled into the entries;
        // chips() and the other getters still give the old amounts there.
        const int64_t seq = entries->empty() ? 0 : entries->back().seq;
        if (!key.empty() && !Ledger::markCredited(key, seq)) return false;
        if (!defaults.empty() && !Ledger::saveBought(defaults, seq)) return false;
        return !alsoWrite || alsoWrite();
    });
    // Any false inside the transaction ends here. The seq numbers the entries may have received
    // then stand for no stored row.
    if (!ok) {
        stage::log("local save failed, nothing changed: chips:%s, gems:%s, exp:%s",
                   Util::int2Str(_totals.chips).c_str(), Util::int2Str(_totals.gems).c_str(),
                   Util::int2Str(_totals.exp).c_str());
        return false;
    }
    _totals = after;
    if (!recordInStore) {
        // A record still kept in the defaults by an earlier version follows its ledger entry.
        for (const auto& [recordKey, value] : recordItems(after))
            _defaults->setStringForKey(recordKey, value);
        // Only logged: the ledger entry with these amounts is already stored, so the change still
        // counts as made.
        if (!_defaults->flush()) stage::log("record could not be written to the defaults");
    }
    if (!defaults.empty()) _writeBought(defaults);
    return true;
}

bool LedgerCommit::commit(std::vector<LedgerEntry>* entries, const Totals& after, const Write& alsoWrite) {
    return commit(entries, after, "", {}, {}, alsoWrite, _store->isTransferred());
}

bool LedgerCommit::replace(const char* reason, const Totals& record, const stage::LocalStorageItems& items,
                           bool recordInStore, const std::string& ref, const Write& alsoWrite) {
    std::optional<LedgerEntry> last = Ledger::last();
    std::vector<LedgerEntry> entries{{}};
    entries[0].reason = reason;
    entries[0].ref = ref;
    // Must come before commit, which takes the entry's change from these amounts. If the ledger
    // ends at 500 chips and the new record has 800, the entry says 300; an empty ledger starts
    // from 0.
    _totals = last ? Totals{last->chipsAfter, last->gemsAfter, last->expAfter} : Totals{};
    bool ok = commit(&entries, record, "", {}, items, alsoWrite, recordInStore);
    // Taken even when the commit failed, unlike in commit itself; false tells the caller that the
    // record in use is not stored.
    _totals = record;
    return ok;
}

void LedgerCommit::save() {
    stage::LocalStorageItems record = recordItems(_totals);
    bool ok = false;
    if (_store->isTransferred()) {
        // One transaction: after a crash the record is the previous save or this one, never a mix.
        ok = _store->setStringsForKeys(record);
    } else {
        for (const auto& [key, value] : record) _defaults->setStringForKey(key, value);
        ok = _defaults->flush();
    }
    if (!ok) {
        // The cloud copy never gets ahead of what this device holds.
        stage::log("local save failed, nothing sent to the cloud");
        return;
    }
    saved(true);
}

void LedgerCommit::saved(bool push) {
    // An empty function would throw here, so the constructor needs a callable push.
    if (push) _push();
    stage::log(">>info saved:chips:%s, gems:%s, exp:%s, time:%s", Util::int2Str(_totals.chips).c_str(),
               Util::int2Str(_totals.gems).c_str(), Util::int2Str(_totals.exp).c_str(),
               Util::int2Str(_dailyBonusTime).c_str());
}

void LedgerCommit::_writeBought(const Defaults& defaults) {
    for (const auto& [key, value] : defaults) _defaults->setStringForKey(key, value);
    // Marked only after the flush. A crash between the two leaves the entry unmarked, and
    // restoreBought then finds the value in place and just confirms it.
    if (_defaults->flush()) {
        Ledger::markFlushed(defaults);
    } else {
        stage::log("defaults bought could not be written; written again at the next load");
    }
}

// Compares each bought value with the defaults. The same value is confirmed if it was not yet; a
// missing key is written again, marked or not; a different value is overwritten only while
// unconfirmed. So a bought "true" whose key is gone comes back, but one confirmed and later
// changed to "false" stays "false".
void LedgerCommit::restoreBought() {
    Defaults written;
    Defaults confirmed;
    for (const Ledger::Bought& entry : Ledger::bought()) {
        // Asked separately, because an empty text read back could also be a stored value.
        const bool present = _defaults->hasKey(entry.key);
        const std::string value = present ? _defaults->getStringForKey(entry.key, "") : "";
        if (present && value == entry.value) {
            if (!entry.flushed) confirmed.push_back({entry.key, entry.value});
        } else if (!present || !entry.flushed) {
            // A value changed after a confirmed write is the game's own later change, and stays.
            _defaults->setStringForKey(entry.key, entry.value);
            written.push_back({entry.key, entry.value});
            stage::log("defaults %s written again from the ledger", entry.key.c_str());
        }
    }
    // These were found in the defaults already and need no flush; the rewritten ones are marked
    // only if theirs succeeds.
    Ledger::markFlushed(confirmed);
    if (!written.empty()) {
        if (_defaults->flush()) {
            Ledger::markFlushed(written);
        } else {
            stage::log("defaults bought could not be written; written again at the next load");
        }
    }
}
