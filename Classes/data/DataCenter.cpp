/*
 * Holds the player's chips, gems, experience and daily bonus time, and records changes to the
 * amounts as ledger entries. Plain changes, spin charges and pays, and purchases all end in
 * _commit, which writes the record, the entries and any related rows in one transaction before the
 * amounts in memory move. Until _read, readEx or reconcileWithNetwork has loaded a record, credits
 * wait in a queue and charges are refused. The load then pays a spin left by an earlier run and
 * drains the queue. Saves marked for it go on to the cloud copy, unless that is held.
 */
#include "data/DataCenter.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "bridge/Dispather.h"
#include "bridge/HostEnvelope.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "data/Amounts.h"
#include "data/Ledger.h"
#include "data/LedgerReasons.h"
#include "data/LevelTable.h"
#include "data/PurchaseGate.h"
#include "data/RecordText.h"
#include "data/SpinCost.h"
#include "data/SpinHistory.h"
#include "data/SpinRecords.h"
#include "data/StoreOpening.h"
#include "data/StoreProducts.h"
#include "data/UserDefaultSQL.h"
#include "korvel/wwSpinConf.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/platform/UserDefault.h"
#include "utils/Util.h"

namespace {

// _read gives these amounts when neither the store nor the defaults hold a record, and writes them
// as a "new" ledger entry.
constexpr int64_t kNewPlayerChips = 10000;
constexpr int64_t kNewPlayerGems = 10;
// The spin type of a free spin (1 tapped, 2 automatic, 3 free).
const char* const kPendingSpin = "pending_spin";
// Ledger state keys, like the one above: each holds compact JSON, and clearing one writes an empty
// text in its place.
const char* const kFreeSpins = "free_spins";
const char* const kPendingBonus = "pending_bonus";

// Positions matter as much as values here: getMaxBetIndex returns indexes into this list, so
// inserting a bet shifts what each level may play.
constexpr int64_t kBets[] = {10,  20,  30,   40,   50,   100,  200,  300,
                             400, 500, 1000, 2000, 3000, 4000, 5000, 10000};
// Paired with kBets by position, so both lists need the same length: bet 100 is the sixth bet and
// earns the sixth value, 300.
constexpr int64_t kExpPerSymbol[] = {20,   40,   60,   120,   150,   300,   600,   900,
                                     1200, 1500, 5000, 10000, 15000, 20000, 25000, 50000};

// The random source is the system's 48-bit generator, seeded once at start-up.
int64_t random31() {
    // lrand48 gives 0 to 2^31 - 1, so a remainder of it is never negative and dividing it by
    // 2147483648 as a double stays below 1.
    return lrand48();
}

// Matches the part anywhere in the text, not just at its start.
bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A cloud record member as text: strings and numbers only, anything else is not a record.
bool memberText(const Json::Value& reply, const char* key, std::string* out) {
    // The caller must have checked that the reply is an object, because jsoncpp's lookup by key
    // does not accept other value types. A missing member comes back as null and is rejected on
    // the next line.
    const Json::Value& value = reply[key];
    if (!value.isString() && !value.isNumeric()) return false;
    *out = value.asString();
    return true;
}

// The text stored in a ledger entry for what the change bought: empty when it bought nothing, else
// a JSON object. If a key is listed twice, the later value wins.
std::string defaultsText(const std::vector<std::pair<std::string, std::string>>& defaults) {
    if (defaults.empty()) return "";
    Json::Value object(Json::objectValue);
    for (const auto& [key, value] : defaults) object[key] = value;
    return HostEnvelope::compact(object);
}

// Names a spin in its ledger entries. Machine 3 with window "abc" gives "machine 3 window abc";
// the charge and the pay use the same text, so the two can be matched.
std::string spinRef(const PendingSpin& spin) {
    return "machine " + std::to_string(spin.machine) + " window " + spin.window;
}

// The spin charged but not yet paid, as the ledger state holds it. An unreadable one counts as
// none, so the load goes on without it.
std::optional<PendingSpin> storedPendingSpin() {
    std::optional<std::string> text = Ledger::state(kPendingSpin);
    if (!text) return std::nullopt;
    std::optional<PendingSpin> spin = SpinRecords::pendingSpin(HostEnvelope::parse(*text));
    if (!spin) stage::log("stored pending spin unreadable, ignored: %s", text->c_str());
    return spin;
}

}  // namespace

// The static initialiser runs once even if several threads arrive together, and the instance is
// never deleted. The wait has to come before the constructor, which already reads and writes the
// store.
DataCenter* DataCenter::sharedCenter() {
    static DataCenter* instance = [] {
        // The store may still be opening on its own thread (launch).
        StoreOpening::wait();
        return new DataCenter();
    }();
    return instance;
}

DataCenter::DataCenter()
    : _defaults(stage::UserDefault::getInstance()), _store(UserDefaultSQL::getInstance()) {
    // The tables are registered before anything here appends to the ledger or the spin history.
    Ledger::registerTables();
    SpinHistory::registerTables();
    // A store that is not the player's must not reach the cloud copy, which may be the only good one.
    _cloudHeld = !stage::localStorageIsOpen() || !stage::localStorageLastMovedAside().empty();
    if (_cloudHeld)
        stage::log("store unreadable or set aside: cloud saves held until the cloud copy is read");
    _advanceTransfers();
    _registerBuy();
    _fillProducts();
    _fillLevels();
    _fillBets();
}

// Counts launches up to two and then stops: 0 becomes 1, 1 becomes 2, and 2 stays. A new player's
// record skips the count by writing "2" itself, see _read.
void DataCenter::_advanceTransfers() {
    int transfers = _store->getIntegerForKey("transfers", 0);
    if (transfers <= 1) _store->setIntegerForKey("transfers", transfers + 1);
    stage::log("database transferred:%d", _store->isTransferred() ? 1 : 0);
}

void DataCenter::_registerBuy() {
    // The host delivers "buy" on its own thread; the credit runs on the main thread, queued ahead of
    // any reply callback of the same message, so a reply always sees the purchase credited.
    Dispather::setPreCallback(
        HostMethods::kBuy, [](Json::Value params) { DataCenter::sharedCenter()->receivePurchase(params); });
}

void DataCenter::_fillProducts() {
    const int64_t coins[] = {33000, 60000, 140000, 450000, 1250000, 4000000};
    const int64_t gems[] = {20, 55, 110, 325, 700, 1500};
    // Row by row, the pack's sku gets the amount at the same position in each list, so kPacks must
    // not exceed the six amounts given. The map holds only amounts; creditPurchase decides from
    // the sku whether they are chips or gems.
    for (int row = 0; row < StoreProducts::kPacks; ++row) {
        _products[StoreProducts::sku(StoreProducts::Coins, row)] = coins[row];
        _products[StoreProducts::sku(StoreProducts::Gems, row)] = gems[row];
    }
    _products[StoreProducts::specialSale()] = 100000;
}

void DataCenter::_fillLevels() {
    _levels = LevelTable::build();
}

void DataCenter::_fillBets() {
    _bets.assign(std::begin(kBets), std::end(kBets));
    // Keyed by the bet amount rather than its index, as getExpBonus is asked with an amount.
    for (size_t i = 0; i < _bets.size(); ++i) _expBonus[_bets[i]] = kExpPerSymbol[i];
}

// ---- amounts ----

// The plain operations are one-amount ledger changes.
ChangeStatus DataCenter::_changeOne(const char* reason, int64_t chips, int64_t gems, int64_t exp, bool push) {
    LedgerChange change;
    change.reason = reason;
    change.chips = chips;
    change.gems = gems;
    change.exp = exp;
    change.push = push;
    return applyChange(change);
}

// Returns no status, so a caller that must know whether the experience was applied, queued or
// refused should use applyChange. The save flag only decides whether the cloud copy is sent; the
// local write happens either way.
void DataCenter::addXp(int64_t amount, bool save, const char* reason) {
    _changeOne(reason, 0, 0, amount, save);
}

void DataCenter::addChips(int64_t amount, const char* reason) {
    _changeOne(reason, amount, 0, 0, true);
}

// True only when the chips are really gone. A negative amount is refused first, since negating it
// would turn the charge into a credit. Before the record is loaded a charge above zero fails, as
// charges are not queued.
bool DataCenter::subChips(int64_t amount, bool save, const char* reason) {
    return amount >= 0 && _changeOne(reason, -amount, 0, 0, save) == ChangeStatus::Applied;
}

void DataCenter::addGems(int64_t amount, const char* reason) {
    _changeOne(reason, 0, amount, 0, true);
}

bool DataCenter::subGems(int64_t amount, bool save, const char* reason) {
    return amount >= 0 && _changeOne(reason, 0, -amount, 0, save) == ChangeStatus::Applied;
}

// The time is part of the record but not an amount, so it goes through _save and leaves no ledger
// entry.
void DataCenter::setDaliyBonusTime(int64_t t) {
    _dailyBonusTime = t;
    _save();
}

// ---- levels and bets ----

int64_t DataCenter::getXp(int level) {
    // The level is used as an index without a check, so it must lie inside the table. The entry is
    // the experience at which that level ends, as getLevelProgress uses it.
    return _levels[level];
}

int DataCenter::getLevel() {
    return LevelTable::levelOf(_levels, _xp);
}

float DataCenter::getLevelProgress() {
    int level = getLevel();
    // A level runs from the entry before its own to its own entry; level 1 starts at 0. If those
    // entries were 1000 and 3000, 1500 experience would give 500 / 2000 = 0.25. The result is then
    // kept within 0 to 1, which matters at the last level, where experience can pass the upper
    // bound.
    float lower = level == 1 ? 0.0f : static_cast<float>(_levels[level - 1]);
    float upper = static_cast<float>(_levels[level]);
    float progress = (static_cast<float>(_xp) - lower) / (upper - lower);
    if (progress > 1.0f) return 1.0f;
    if (progress < 0.0f) return 0.0f;
    return progress;
}

int64_t DataCenter::getBet(int index) const {
    // An index outside the list gives a bet of 0 instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(_bets.size())) return 0;
    return _bets[static_cast<size_t>(index)];
}

int DataCenter::getBetIndex(int64_t bet) const {
    for (size_t i = 0; i < _bets.size(); ++i) {
        if (_bets[i] == bet) return static_cast<int>(i);
    }
    // An unknown bet falls back to the lowest one, so 0 does not tell whether the bet was found.
    return 0;
}

int DataCenter::getMaxBetIndex(int level) const {
    // Indexes into kBets, not amounts: level 1 reaches index 1 (bet 20), levels 2 to 4 index 2
    // (bet 30), levels 10 to 19 index 8 (bet 400), and from level 20 on the whole list is open up
    // to 10000.
    if (level <= 1) return 1;
    if (level <= 4) return 2;
    if (level <= 9) return level - 2;  // 5 -> 3 ... 9 -> 7
    if (level <= 19) return 8;
    return static_cast<int>(_bets.size()) - 1;
}

int64_t DataCenter::getExpBonus(int64_t bet) {
    return _expBonus[bet];
}

void DataCenter::setExpBonus(int64_t bet) {
    // Keeps the bonus of the chosen bet, so that later reads need no lookup; it has to be called
    // again whenever the bet changes.
    _currentExpBonus = getExpBonus(bet);
}

int64_t DataCenter::getBonusByBet(int64_t bet) const {
    // The first draw, 0 to 99, picks the band: 0 to 30 gives base 0.5, 31 to 70 gives 1.5, 71 to
    // 90 gives 2.5 and 91 to 99 gives 3.5.
    int64_t r = random31() % 100;
    float base = r > 90 ? 3.5f : r > 70 ? 2.5f : r > 30 ? 1.5f : 0.5f;
    // A second draw adds a fraction between 0 and 1, so the bands join up. With bet 100, a first
    // draw of 50 and a fraction of 0.5, the factor is 2.0 and the bonus 200.
    float m = base + static_cast<float>(static_cast<double>(random31()) / 2147483648.0);
    return static_cast<int64_t>(m * static_cast<float>(bet));
}

// ---- level-up rewards ----

int64_t DataCenter::getDailyBonus(int level) const {
    // Each limit is the last level of its step, and getLevelupFreeBonus takes differences of these
    // steps, so moving a limit also moves the level at which that reward appears.
    if (level <= 2) return 1000;
    if (level <= 7) return 2000;
    if (level <= 12) return 3000;
    if (level <= 15) return 4000;
    if (level <= 21) return 5000;
    if (level <= 24) return 6000;
    return 7000;
}

int64_t DataCenter::getLevelupFreeBonus(int level) const {
    // Above zero only where the daily bonus steps up: level 3 gives 2000 - 1000 = 1000, level 4
    // gives 0. The levels with a step are 3, 8, 13, 16, 22 and 25, the same as kType1 in
    // getLevelupType.
    return getDailyBonus(level) - getDailyBonus(level - 1);
}

int64_t DataCenter::getLevelupMaxbet(int level) const {
    // How much the highest allowed bet grows on reaching the level: level 10 gives 400 - 300 =
    // 100, level 20 gives 10000 - 400 = 9600, and a level inside a step, such as 3, gives 0.
    return getBet(getMaxBetIndex(level)) - getBet(getMaxBetIndex(level - 1));
}

int64_t DataCenter::getLevelupMoneyRain(int level) const {
    struct Band {
        int upTo;
        int64_t low;
        int64_t high;
    };
    // The first band whose upTo is not below the level wins, so the bands must stay in rising
    // order. Levels above 300 match none and keep the 4000 to 5000 set as the start values.
    static constexpr Band kBands[] = {{1, 100, 150},     {5, 150, 200},    {10, 200, 300},
                                      {20, 300, 500},    {50, 500, 1000},  {100, 1000, 2000},
                                      {200, 2000, 3000}, {300, 3000, 4000}};
    int64_t low = 4000;
    int64_t high = 5000;
    for (const Band& band : kBands) {
        if (level <= band.upTo) {
            low = band.low;
            high = band.high;
            break;
        }
    }
    // The high end is excluded: level 5 falls in the band 150 to 200 and gives 150 to 199. Each
    // band needs high above low, or the remainder would divide by zero.
    return low + random31() % (high - low);
}

int DataCenter::getLevelupType(int level) const {
    static const std::vector<int> kType0 = {2, 5, 12, 14, 18, 21, 23, 27};
    static const std::vector<int> kType1 = {3, 8, 13, 16, 22, 25};
    static const std::vector<int> kType3 = {10,  20,  30,  40,  50,  70,  90, 110,
                                            130, 150, 180, 210, 240, 270, 300};
    auto in = [level](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), level) != list.end();
    };
    // The lists share no level, so the order of the tests does not matter today; if a level were
    // added to two of them, the first test would win. A level in none gets type 2.
    if (in(kType0)) return 0;
    if (in(kType1)) return 1;
    if (in(kType3)) return 3;
    return 2;
}

// ---- flags ----

bool DataCenter::hasPurchased() {
    // This flag and the ones below live in the defaults, outside the player record, so
    // awsSaveUserdata does not send them. A key that was never written reads as false.
    return _defaults->getBoolForKey("purchase", false);
}
bool DataCenter::hasFBConnected() {
    return _defaults->getBoolForKey("fbconnect", false);
}
bool DataCenter::hasFBInvited() {
    return _defaults->getBoolForKey("fbinvite", false);
}
bool DataCenter::hasTwitte() {
    return _defaults->getBoolForKey("twitte", false);
}
bool DataCenter::hasEmailShare() {
    return _defaults->getBoolForKey("emailshare", false);
}

// Each of these setters flushes at once, so the flag does not depend on a later save to reach the
// disk.
void DataCenter::setFBConnect(bool on) {
    _defaults->setBoolForKey("fbconnect", on);
    _defaults->flush();
}

void DataCenter::setFBInvite(bool on) {
    _defaults->setBoolForKey("fbinvite", on);
    _defaults->flush();
}

void DataCenter::setTwitted(bool on) {
    _defaults->setBoolForKey("twitte", on);
    _defaults->flush();
}

void DataCenter::setEmailShare(bool on) {
    _defaults->setBoolForKey("emailshare", on);
    _defaults->flush();
}

// ---- the ledger ----

ChangeStatus DataCenter::applyChange(const LedgerChange& change) {
    // No callback is passed, so when the answer is Queued the caller never hears the final result;
    // purchases use _applyOrQueue directly for that reason.
    return _applyOrQueue(change, nullptr);
}

// The extra rows are written in the same transaction as the change, so they are stored if and only
// if the amounts are.
ChangeStatus DataCenter::applyChange(const LedgerChange& change, const stage::LocalStorageItems& storeRows) {
    return _applyOrQueue(change, nullptr, storeRows);
}

ChangeStatus DataCenter::_applyOrQueue(const LedgerChange& change, After after,
                                       const stage::LocalStorageItems& rows) {
    // Checked before the load state, so an invalid change is refused at once and never enters the
    // queue.
    if (!_valid(change, rows)) {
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
        // The callback waits with the change and gets the final status from _drainQueue; it is not
        // called with Queued. The rows have passed _valid here and are not checked again when the
        // queue drains.
        _waiting.push_back({change, std::move(after), rows});
        return ChangeStatus::Queued;
    }
    ChangeStatus status = _apply(change, rows);
    if (after) after(status);
    return status;
}

// Checks the whole change even when its reason is already unknown. Amounts must lie within plus or
// minus the cap of their kind, which also bounds the sums made from them later.
bool DataCenter::_valid(const LedgerChange& change, const stage::LocalStorageItems& rows) const {
    bool ok = LedgerReasons::known(change.reason);
    const std::pair<int64_t, Amounts::Kind> amounts[] = {{change.chips, Amounts::Kind::Chips},
                                                         {change.gems, Amounts::Kind::Gems},
                                                         {change.exp, Amounts::Kind::Exp}};
    for (const auto& [amount, kind] : amounts)
        ok = ok && amount >= -Amounts::cap(kind) && amount <= Amounts::cap(kind);
    for (const auto& entry : change.defaults) ok = ok && !entry.first.empty();
    // The player record's own rows (and the transfer counter) are written by the data centre alone.
    const stage::LocalStorageItems record = _recordItems(_totals());
    for (const auto& row : rows) {
        ok = ok && !row.first.empty() && row.first != "transfers";
        for (const auto& own : record) ok = ok && row.first != own.first;
    }
    if (!ok) stage::log("invalid change %s ignored", change.reason.c_str());
    return ok;
}

ChangeStatus DataCenter::_apply(const LedgerChange& change, const stage::LocalStorageItems& rows,
                                const std::function<bool()>& alsoWrite) {
    // The key is looked up before the amounts, so a purchase delivered again comes back as
    // Duplicate even if the player is by now too near the cap for it; _afterPurchase can then
    // still let the host forget the order. A change with an empty key is never treated as a
    // repeat.
    if (!change.key.empty() && Ledger::isCredited(change.key)) {
        stage::log("credit %s already applied, ignored", change.key.c_str());
        return ChangeStatus::Duplicate;
    }
    // The new totals are built aside, so a refusal halfway leaves the amounts in memory as they
    // were.
    Totals after;
    if (!Amounts::add(_chips, change.chips, Amounts::Kind::Chips, &after.chips) ||
        !Amounts::add(_gems, change.gems, Amounts::Kind::Gems, &after.gems) ||
        !Amounts::add(_xp, change.exp, Amounts::Kind::Exp, &after.exp)) {
        return ChangeStatus::Insufficient;
    }
    // An addition may stop at the cap and still succeed. With room for 100 more chips, a credit of
    // 200 would gain only 100: that passes for an ordinary change, but one marked whole is refused
    // with OverCap.
    if (change.whole && (after.chips - _chips != change.chips || after.gems - _gems != change.gems ||
                         after.exp - _xp != change.exp)) {
        return ChangeStatus::OverCap;
    }
    std::vector<LedgerEntry> entries{{}};
    entries[0].reason = change.reason;
    // The credited key doubles as the entry's reference, so the ledger shows which order a credit
    // belongs to.
    entries[0].ref = change.key;
    entries[0].defaults = defaultsText(change.defaults);
    if (!_commit(&entries, after, change.key, change.defaults, rows, alsoWrite, _store->isTransferred())) {
        return ChangeStatus::Failed;
    }
    _saved(change.push);
    return ChangeStatus::Applied;
}

// Writes the entries (their changes filled in from the amounts before, the last one ending at after),
// the record, the credited key, the defaults bought and alsoWrite's rows in one transaction, then takes
// the new amounts and writes what the change bought to the defaults.
bool DataCenter::_commit(std::vector<LedgerEntry>* entries, const Totals& after, const std::string& key,
                         const Defaults& defaults, const stage::LocalStorageItems& items,
                         const std::function<bool()>& alsoWrite, bool recordInStore) {
    // A running total, moved along by each entry in the loop below; _chips, _gems and _xp stay
    // untouched until the transaction has succeeded.
    Totals before = _totals();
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
            // Adds the entry's change to the running total and notes the result, so the next entry
            // starts there. From 1000 chips, a win of 200 ends at 1200; if the new amount is 1700,
            // the last entry gets 1700 - 1200 = 500.
            entry.chipsAfter = before.chips += entry.chips;
            entry.gemsAfter = before.gems += entry.gems;
            entry.expAfter = before.exp += entry.exp;
        }
    }
    stage::LocalStorageItems record = items;
    // The caller decides where the record belongs. When it goes to the store, its rows join the
    // caller's own and are written in the same transaction.
    if (recordInStore) {
        stage::LocalStorageItems amounts = _recordItems(after);
        record.insert(record.end(), amounts.begin(), amounts.end());
    }
    // Returning false from any step fails the whole transaction. alsoWrite runs last, so entries
    // captured by it have already been through Ledger::append.
    bool ok = stage::localStorageTransaction([&] {
        if (!stage::localStorageWriteItems(record)) return false;
        for (LedgerEntry& entry : *entries) {
            if (!Ledger::append(&entry)) return false;
        }
        // The credited key and the defaults bought are tied to the last entry's number, which is
        // read only after the entries have been appended.
        const int64_t seq = entries->empty() ? 0 : entries->back().seq;
        if (!key.empty() && !Ledger::markCredited(key, seq)) return false;
        if (!defaults.empty() && !Ledger::saveBought(defaults, seq)) return false;
        return !alsoWrite || alsoWrite();
    });
    if (!ok) {
        stage::log("local save failed, nothing changed: chips:%s, gems:%s, exp:%s",
                   Util::int2Str(_chips).c_str(), Util::int2Str(_gems).c_str(), Util::int2Str(_xp).c_str());
        return false;
    }
    // The amounts in memory follow the store and never lead it: on a failed write they still match
    // what was last saved.
    _chips = after.chips;
    _gems = after.gems;
    _xp = after.exp;
    if (!recordInStore) {
        // A record still kept in the defaults by an earlier version follows its ledger entry.
        for (const auto& [recordKey, value] : _recordItems(after))
            _defaults->setStringForKey(recordKey, value);
        if (!_defaults->flush()) stage::log("record could not be written to the defaults");
    }
    // Comes after the transaction, which has already noted these values through saveBought. If the
    // program stops in between, _restoreBought finds them unconfirmed at the next load and writes
    // them again.
    if (!defaults.empty()) _writeBought(defaults);
    return true;
}

bool DataCenter::_commit(std::vector<LedgerEntry>* entries, const Totals& after,
                         const std::function<bool()>& alsoWrite) {
    return _commit(entries, after, "", {}, {}, alsoWrite, _store->isTransferred());
}

// The values are marked as flushed only once the flush has succeeded, because _restoreBought
// relies on that mark to tell a lost write from a later change.
void DataCenter::_writeBought(const Defaults& defaults) {
    for (const auto& [key, value] : defaults) _defaults->setStringForKey(key, value);
    if (_defaults->flush()) {
        Ledger::markFlushed(defaults);
    } else {
        stage::log("defaults bought could not be written; written again at the next load");
    }
}

void DataCenter::_saved(bool push) {
    if (push) _pushCloud();
    stage::log(">>info saved:chips:%s, gems:%s, exp:%s, time:%s", Util::int2Str(_chips).c_str(),
               Util::int2Str(_gems).c_str(), Util::int2Str(_xp).c_str(),
               Util::int2Str(_dailyBonusTime).c_str());
}

void DataCenter::_pushCloud() {
    awsSaveUserdata();
}

// The four rows that make up the player record. _valid uses the same list to keep other callers
// off these keys, so a row added here is protected there too.
stage::LocalStorageItems DataCenter::_recordItems(const Totals& totals) const {
    return {{"chips", Util::int2Str(totals.chips)},
            {"exp", Util::int2Str(totals.exp)},
            {"time", Util::int2Str(_dailyBonusTime)},
            {"gems", Util::int2Str(totals.gems)}};
}

// A record replaced as a whole (a new player, the cloud copy): its entry holds the differences from
// the ledger's last amounts, so the ledger still adds up.
bool DataCenter::_replaceRecord(const char* reason, const Totals& record,
                                const stage::LocalStorageItems& items, bool recordInStore,
                                const std::string& ref, const std::function<bool()>& alsoWrite) {
    // With an empty ledger the differences are counted from zero, so a new player's first entry is
    // simply the whole record.
    std::optional<LedgerEntry> last = Ledger::last();
    Totals before = last ? Totals{last->chipsAfter, last->gemsAfter, last->expAfter} : Totals{};
    std::vector<LedgerEntry> entries{{}};
    entries[0].reason = reason;
    entries[0].ref = ref;
    // _commit reads its starting point from these members, so they are set to the ledger's last
    // amounts for the call. If the ledger ends at 9000 chips and the cloud copy holds 12000, the
    // entry says +3000.
    _chips = before.chips;
    _gems = before.gems;
    _xp = before.exp;
    bool ok = _commit(&entries, record, "", {}, items, alsoWrite, recordInStore);
    // Needed when the commit failed and left the ledger's old amounts in place: the run still
    // plays with the new record, and the caller learns from the result that it was not stored.
    _chips = record.chips;
    _gems = record.gems;
    _xp = record.exp;
    return ok;
}

// ---- settled spins ----

bool DataCenter::chargeSpin(const PendingSpin& spin, const SpinAwards& awards) {
    // One spin at a time: the stored pending spin is a single state, so a second charge would
    // overwrite the first before it was paid.
    if (!_loaded || _pending) {
        stage::log(_loaded ? "spin refused: the previous spin is not paid yet"
                           : "spin refused: the player record is not loaded");
        return false;
    }
    // The pay is derived from these numbers later, possibly in another run, so they are checked
    // before anything is charged. The window must be UTF-8 because it becomes part of the ledger
    // reference.
    if (spin.betPerLine < 0 || spin.lines < 0 || spin.booster < 0 || spin.payout < 0 || spin.expBonus < 0 ||
        spin.levelupReward < 0 || spin.payout > Amounts::kMaxChips || spin.betPerLine > Amounts::kMaxChips ||
        spin.levelupReward > Amounts::kMaxChips || spin.expBonus > Amounts::kMaxExp ||
        !RecordText::isUtf8(spin.window)) {
        stage::log("spin refused: invalid spin record");
        return false;
    }
    if (!SpinCost::affordable(spin, _chips, _gems)) return false;
    // affordable has already compared the cost with the balance, so the results of these additions
    // are not checked. Experience grows by the bet per line; the bonus experience comes with the
    // pay.
    Totals after;
    Amounts::add(_chips, -SpinCost::chips(spin), Amounts::Kind::Chips, &after.chips);
    Amounts::add(_gems, -SpinCost::gems(spin), Amounts::Kind::Gems, &after.gems);
    Amounts::add(_xp, spin.betPerLine, Amounts::Kind::Exp, &after.exp);
    std::vector<LedgerEntry> entries{{}};
    entries[0].reason = "spin";
    entries[0].ref = spinRef(spin);
    // The pending spin is stored together with the charge, so after a crash there is either no
    // charge or a charge whose spin can still be paid.
    if (!_commit(&entries, after, [&] { return _writeCharge(spin, awards); })) return false;
    // Set only once the charge is stored. From here on further spins are refused until settleSpin
    // succeeds.
    _pending = spin;
    _chargeSeq = entries[0].seq;
    // The charge pushes nothing: the pay does, once.
    _saved(false);
    return true;
}

// The rows of a charge besides its amounts: the pending spin, what it awards, the series it plays.
bool DataCenter::_writeCharge(const PendingSpin& spin, const SpinAwards& awards) const {
    if (!Ledger::setState(kPendingSpin, HostEnvelope::compact(SpinRecords::toJson(spin)))) return false;
    // A series awarded by this spin is written as given. Otherwise a free spin uses up one of the
    // stored series, 8 left becoming 7, provided it is for the same machine and has spins left; in
    // other cases the stored series is not touched.
    std::optional<FreeSpinSeries> series = awards.series;
    if (!series && spin.spinType == korvel::free_spin) {
        series = freeSpinSeries();
        if (series && series->machine == spin.machine && series->left > 0) {
            --series->left;
        } else {
            series.reset();
        }
    }
    // Part of the charge's transaction, so a free spin cannot be charged without also being
    // counted off the series.
    if (series && !Ledger::setState(kFreeSpins, HostEnvelope::compact(SpinRecords::toJson(*series))))
        return false;
    return !awards.bonus ||
           Ledger::setState(kPendingBonus, HostEnvelope::compact(SpinRecords::toJson(*awards.bonus)));
}

bool DataCenter::settleSpin() {
    if (!_pending) {
        stage::log("no spin to settle");
        return false;
    }
    int64_t paid = 0;
    // On failure _pending stays set, so settleSpin can be called again for the same spin.
    if (!_pay(*_pending, false, &paid)) return false;
    _pending.reset();
    return true;
}

// Pays the win, the level-up reward and the bonus experience of one spin. settleSpin uses it for a
// spin of this run and _recoverSpin for one of an earlier run; paid receives the chips really
// gained, which the cap can make less than the sum.
bool DataCenter::_pay(const PendingSpin& spin, bool recovery, int64_t* paid) {
    // Kept aside because _commit moves _chips before the gain is worked out at the end.
    const int64_t chipsBefore = _chips;
    const int64_t win = SpinCost::win(spin);
    Totals after;
    Amounts::add(_chips, win, Amounts::Kind::Chips, &after.chips);
    Amounts::add(after.chips, spin.levelupReward, Amounts::Kind::Chips, &after.chips);
    // Gems do not change, but _commit writes all three totals, so this one has to be filled as
    // well.
    Amounts::add(_gems, 0, Amounts::Kind::Gems, &after.gems);
    Amounts::add(_xp, spin.expBonus, Amounts::Kind::Exp, &after.exp);
    std::vector<LedgerEntry> entries;
    LedgerEntry entry;
    entry.ref = spinRef(spin);
    if (!recovery && spin.levelupReward > 0) {
        // The win, then the level-up reward it earned; the last entry ends at the amounts.
        entry.reason = "win";
        // The cap may have cut the win short. With room for 300 chips, a win of 500 and a reward
        // of 100, the win entry takes 300 and the level-up entry is left with 0. Without the cut,
        // a win of 200 and a reward of 500 keep their own amounts.
        entry.chips = std::min(win, after.chips - _chips);
        entry.exp = after.exp - _xp;
        entries.push_back(entry);
        // The same object is reused for the second entry, whose changes _commit fills in; the
        // reference to the spin is kept.
        entry.chips = entry.exp = 0;
        entry.reason = "levelup";
    } else {
        // A recovered spin gets a single entry with the win and any level-up reward together.
        entry.reason = recovery ? "recovery" : "win";
    }
    entries.push_back(entry);
    // Clearing the pending spin in the pay's own transaction is what keeps it from being paid
    // twice: after a crash it is either still pending and unpaid, or paid and gone.
    if (!_commit(&entries, after, [&] {
            return Ledger::setState(kPendingSpin, "") && SpinHistory::append(spin, win, entries, recovery);
        }))
        return false;
    *paid = after.chips - chipsBefore;
    _saved(true);
    return true;
}

// Stores the series outside any spin, replacing the one held before. _writeCharge does the same
// within a charge.
void DataCenter::saveFreeSpinSeries(const FreeSpinSeries& series) {
    if (!Ledger::setState(kFreeSpins, HostEnvelope::compact(SpinRecords::toJson(series)))) {
        stage::log("free-spin series could not be stored");
    }
}

void DataCenter::clearFreeSpinSeries() {
    if (!Ledger::setState(kFreeSpins, "")) stage::log("free-spin series could not be cleared");
}

std::optional<FreeSpinSeries> DataCenter::freeSpinSeries() const {
    std::optional<std::string> text = Ledger::state(kFreeSpins);
    // A stored text that cannot be read as a series also gives no series.
    return text ? SpinRecords::freeSpinSeries(HostEnvelope::parse(*text)) : std::nullopt;
}

void DataCenter::savePendingBonus(const PendingBonus& bonus) {
    if (!Ledger::setState(kPendingBonus, HostEnvelope::compact(SpinRecords::toJson(bonus)))) {
        stage::log("pending bonus could not be stored");
    }
}

void DataCenter::clearPendingBonus() {
    if (!Ledger::setState(kPendingBonus, "")) stage::log("pending bonus could not be cleared");
}

std::optional<PendingBonus> DataCenter::pendingBonus() const {
    std::optional<std::string> text = Ledger::state(kPendingBonus);
    return text ? SpinRecords::pendingBonus(HostEnvelope::parse(*text)) : std::nullopt;
}

// Pays one pick and stores what remains of the bonus in the same transaction, so a crash can
// neither pay a pick twice nor lose the rest. Passing no remaining bonus clears the stored one.
ChangeStatus DataCenter::payBonusPick(int64_t prize, const std::optional<PendingBonus>& left) {
    LedgerChange change;
    change.reason = "bonus";
    change.chips = prize;
    // _valid allows negative amounts, since it serves charges too, so a negative prize needs its
    // own test. It is called here because _apply does not check the change itself.
    if (prize < 0 || !_valid(change, {})) return ChangeStatus::Invalid;
    // A pick is never queued: its record could not follow it.
    if (!_loaded) {
        stage::log("bonus pick refused: the player record is not loaded");
        return ChangeStatus::Failed;
    }
    const std::string record = left ? HostEnvelope::compact(SpinRecords::toJson(*left)) : std::string();
    return _apply(change, {}, [&record] { return Ledger::setState(kPendingBonus, record); });
}

// ---- the load ----

void DataCenter::_finishLoad() {
    // Set before the steps below so that a change made from a callback in _drainQueue is applied
    // directly instead of joining the queue. The queue comes last, so waiting credits land on the
    // loaded record after the old spin is paid. reconcileWithNetwork can bring control here again
    // later in the run.
    _loaded = true;
    _recoverSpin();
    _restoreBought();
    _drainQueue();
}

// A spin this run charged is still on the reels; only one left by an earlier run is paid here.
void DataCenter::_recoverSpin() {
    if (_pending) return;
    std::optional<PendingSpin> spin = storedPendingSpin();
    if (!spin) return;
    int64_t paid = 0;
    if (!_pay(*spin, true, &paid)) {
        stage::log("unfinished spin could not be paid, kept for the next start");
        return;
    }
    stage::log("recovered unfinished spin: paid %s", Util::int2Str(paid).c_str());
    // Kept for takeRecoveredPay, since the load itself tells the player nothing.
    _recoveredPay = paid;
}

// Hands the amount over once; a second call gets nothing, so the same recovery is not announced
// twice.
std::optional<int64_t> DataCenter::takeRecoveredPay() {
    std::optional<int64_t> paid = _recoveredPay;
    _recoveredPay.reset();
    return paid;
}

// What changes bought in the defaults, where a crash or a lost defaults file parted them.
void DataCenter::_restoreBought() {
    // written collects the values put back now, which still need a flush; confirmed collects those
    // found intact, whose mark was merely missing.
    Defaults written;
    Defaults confirmed;
    for (const Ledger::Bought& entry : Ledger::bought()) {
        const bool present = _defaults->hasKey(entry.key);
        const std::string value = present ? _defaults->getStringForKey(entry.key, "") : "";
        if (present && value == entry.value) {
            // The value reached the defaults but the run ended before it was marked, so only the
            // mark is caught up.
            if (!entry.flushed) confirmed.push_back({entry.key, entry.value});
        } else if (!present || !entry.flushed) {
            // A value changed after a confirmed write is the game's own later change, and stays.
            _defaults->setStringForKey(entry.key, entry.value);
            written.push_back({entry.key, entry.value});
            stage::log("defaults %s written again from the ledger", entry.key.c_str());
        }
    }
    Ledger::markFlushed(confirmed);
    if (!written.empty()) {
        if (_defaults->flush()) {
            Ledger::markFlushed(written);
        } else {
            stage::log("defaults bought could not be written; written again at the next load");
        }
    }
}

void DataCenter::_drainQueue() {
    while (!_waiting.empty()) {
        // Taken off the queue before it is applied, so a callback that changes the queue does not
        // disturb this entry. Credits run in the order they arrived; if two carry the same key,
        // the second ends as Duplicate.
        Waiting next = std::move(_waiting.front());
        _waiting.pop_front();
        ChangeStatus status = _apply(next.change, next.rows);
        if (next.after) next.after(status);
    }
}

void DataCenter::cloudReadTimedOut() {
    // Ends the waiting in _setAsideUnanswered, so a later _read may start a new player's record,
    // while the hold stays and keeps that record from replacing the cloud copy.
    _cloudTimedOut = true;
    if (_cloudHeld) stage::log("cloud read timed out: cloud saves stay held for this run");
}

// True while the player's own record may still turn up: the store was set aside and the cloud read
// has neither answered nor timed out. _read then leaves the player unloaded.
bool DataCenter::_setAsideUnanswered() const {
    return _cloudHeld && !_cloudTimedOut && !stage::localStorageLastMovedAside().empty();
}

void DataCenter::_cloudAnswered() {
    // An answer after the time-out does not lift the hold, which lasts for the rest of the run.
    if (!_cloudHeld || _cloudTimedOut) return;
    _cloudHeld = false;
    stage::log("cloud read answered: cloud saves resume");
}

// ---- persistence ----

void DataCenter::_save() {
    // Writes the record without a ledger entry, so it suits changes that leave the amounts alone;
    // amounts go through _commit.
    stage::LocalStorageItems record = _recordItems(_totals());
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
    _saved(true);
}

void DataCenter::awsSaveUserdata() {
    // Returning here also leaves the local "ots" as it was, so it keeps describing the last copy
    // really handed over.
    if (_cloudHeld) {
        stage::log("cloud save held: the cloud copy has not been read yet");
        return;
    }
    std::string xp = Util::int2Str(_xp);
    Json::Value record(Json::objectValue);
    record["chips"] = Util::int2Str(_chips);
    record["exp"] = xp;
    record["gems"] = Util::int2Str(_gems);
    record["nbss"] = Util::int2Str(_store->getIntegerForKey("nbss", 0));
    // The experience goes along a second time as "ots" and is noted locally under the same name.
    // _cloudIsNewer later compares the two to see whether the cloud has moved on since this
    // device's last save.
    record["ots"] = xp;
    _store->setStringForKey("ots", xp);
    Dispather::send(HostMethods::kSaveGameData, record, nullptr);
}

std::string DataCenter::_recordText(bool fromStore, const char* key) {
    // A missing key reads as empty text, which _read takes for "no record" when the key is
    // "chips".
    return fromStore ? _store->getStringForKey(key, "") : _defaults->getStringForKey(key, "");
}

// A record left in the defaults by an earlier version, while the store already counts as transferred.
bool DataCenter::_recordNeedsCopy() {
    return _store->getStringForKey("chips", "").empty() && !_defaults->getStringForKey("chips", "").empty();
}

// Copies the raw texts without converting them. The defaults keep their values, so if the copy
// fails _read can still take the record from there.
bool DataCenter::_copyRecordFromDefaults() {
    std::string chips = _recordText(false, "chips");
    std::string xp = _recordText(false, "exp");
    std::string time = _recordText(false, "time");
    std::string gems = _recordText(false, "gems");
    if (!_store->setStringsForKeys({{"chips", chips}, {"exp", xp}, {"time", time}, {"gems", gems}})) {
        stage::log("player record could not be copied to database, reading it from defaults");
        return false;
    }
    stage::log("player record copied from defaults to database:chips:%s, gems:%s, exp:%s, time:%s",
               chips.c_str(), gems.c_str(), xp.c_str(), time.c_str());
    return true;
}

void DataCenter::_read() {
    bool fromStore = _store->isTransferred();
    // If the copy fails, all four values are read from the defaults, so the record is never put
    // together from two places.
    if (fromStore && _recordNeedsCopy() && !_copyRecordFromDefaults()) fromStore = false;
    std::string chips = _recordText(fromStore, "chips");
    std::string xp = _recordText(fromStore, "exp");
    std::string time = _recordText(fromStore, "time");
    std::string gems = _recordText(fromStore, "gems");
    // Chips alone decide whether a record exists; a player with none left still has the text "0",
    // which is not empty.
    if (!chips.empty()) {
        _dailyBonusTime = Util::atollEx(time);
        _chips = Amounts::fromStore(chips, Amounts::Kind::Chips);
        _xp = Amounts::fromStore(xp, Amounts::Kind::Exp);
        _gems = Amounts::fromStore(gems, Amounts::Kind::Gems);
    } else if (_setAsideUnanswered()) {
        // The player's record may be in the files set aside, or in the cloud copy on its way.
        stage::log("no player record written: the store was set aside and the cloud read has not answered");
        // Leaves _loaded false on purpose: credits keep queueing and charges are refused until
        // another read completes the load.
        return;
    } else {
        // A new player: the record goes to the store from the first save on.
        _dailyBonusTime = 0;
        // The amounts and the transfer counter are stored in one transaction, with the record
        // going to the store even if it does not count as transferred yet.
        if (!_replaceRecord("new", {kNewPlayerChips, kNewPlayerGems, 0}, {{"transfers", "2"}}, true)) {
            stage::log("new player record could not be stored");
        }
    }
    _finishLoad();
}

// A cloud record: the four members as text and the three amounts in range.
bool DataCenter::_cloudRecord(const Json::Value& reply, CloudRecord* out) const {
    // Null, empty and non-object replies are no record (an object's members are checked below).
    if (!reply.isObject()) return false;
    // All four members must be present, "nbss" included, even though only the other three are
    // amounts.
    if (!memberText(reply, "chips", &out->chips) || !memberText(reply, "gems", &out->gems) ||
        !memberText(reply, "exp", &out->exp) || !memberText(reply, "nbss", &out->nbss)) {
        return false;
    }
    // One member out of range and the whole record is not trusted.
    return Amounts::fromOutside(reply["chips"], Amounts::Kind::Chips, "cloud", &out->totals.chips) &&
           Amounts::fromOutside(reply["gems"], Amounts::Kind::Gems, "cloud", &out->totals.gems) &&
           Amounts::fromOutside(reply["exp"], Amounts::Kind::Exp, "cloud", &out->totals.exp);
}

// Returns false before anything is changed, so the caller can still fall back to the local record.
bool DataCenter::_readNetwork(const Json::Value& reply) {
    CloudRecord record;
    if (!_cloudRecord(reply, &record)) return false;
    _loadCloud(record);
    return true;
}

void DataCenter::_loadCloud(const CloudRecord& record) {
    stage::log("read data from network.");
    stage::log("network chips:%s", record.chips.c_str());
    stage::log("network exp:%s", record.exp.c_str());
    stage::log("network gems:%s", record.gems.c_str());
    stage::log("network nbss:%s", record.nbss.c_str());
    // The cloud record carries no daily bonus time, so the one from the replaced record is
    // dropped.
    _dailyBonusTime = 0;
    // Passing through a number gives the store a clean integer text, as awsSaveUserdata reads
    // "nbss" back as an integer.
    const std::string nbssText = Util::int2Str(static_cast<int>(Util::atollEx(record.nbss)));
    // A spin an earlier run charged and never paid belongs to the local record replaced here: the
    // cloud copy never saw its charge, so its win is not paid on top of it. It goes with the record,
    // named in the cloud entry.
    const std::optional<PendingSpin> dropped = _pending ? std::nullopt : storedPendingSpin();
    std::string ref;
    std::function<bool()> clearDropped;
    if (dropped) {
        ref = "dropped unpaid spin " + spinRef(*dropped);
        // Handed to _commit to run in the transaction that stores the new record, so the spin is
        // cleared only if the record is replaced.
        clearDropped = [] { return Ledger::setState(kPendingSpin, ""); };
    }
    if (!_replaceRecord("cloud", record.totals, {{"nbss", nbssText}}, true, ref, clearDropped)) {
        stage::log("cloud record could not be stored, used for this run only");
    } else if (dropped) {
        stage::log("unfinished spin dropped with the local record: %s", ref.c_str());
    }
    _finishLoad();
}

void DataCenter::readEx(Json::Value reply) {
    // Comes first, because the paths below may save, and the hold has to be settled by then.
    _cloudAnswered();
    CloudRecord record;
    // Checked before the comparison: a reply that is no full record must not win over the local
    // one, however high its "ots".
    if (!_cloudRecord(reply, &record)) {
        stage::log("invalid data from network, try to read from local");
        _read();
        return;
    }
    // Progress made here since the last cloud save is not lost to an older cloud copy; a fresh
    // installation still restores from the cloud.
    if (_hasLocalRecord() && !_cloudIsNewer(reply)) {
        stage::log("cloud record not newer than the local one, local record kept");
        _read();
        return;
    }
    _loadCloud(record);
}

bool DataCenter::_hasLocalRecord() {
    // Both places are asked, since a record from an earlier version may still be only in the
    // defaults.
    return !_store->getStringForKey("chips", "").empty() || !_defaults->getStringForKey("chips", "").empty();
}

// The cloud copy is newer when it was saved with more experience ("ots") than this device last sent.
bool DataCenter::_cloudIsNewer(const Json::Value& reply) {
    std::string remoteText;
    if (reply.isObject() && reply.isMember("ots")) memberText(reply, "ots", &remoteText);
    std::string localText = _store->getStringForKey("ots", "0");
    long long remote = Util::atollEx(remoteText);
    long long local = Util::atollEx(localText);
    stage::log("local:%lld, remote:%lld", local, remote);
    // Strictly greater, so a tie keeps the local record: with 500 last sent, a cloud copy saved at
    // 500 is not newer, while one at 800 is.
    return remote > local;
}

// True only when the cloud copy replaced the record. Unlike readEx it does nothing at all when the
// cloud is not newer, so it does not serve as the first load in that case; it reads the local
// record only when a newer reply proves invalid.
bool DataCenter::reconcileWithNetwork(const Json::Value& reply) {
    stage::log("we need to update data from network");
    if (!_cloudIsNewer(reply)) return false;
    if (_readNetwork(reply)) return true;
    stage::log("invalid data from network, try to read from local");
    _read();
    return false;
}

void DataCenter::submitScore(int which) {
    Json::Value params;
    if (which == 1 || which == 2) {
        params["leaderboard"] = which == 1 ? "lb001" : "lb002";
        // Board 1 gets the chips and board 2 the experience. For any other number the parameters
        // stay null.
        params["score"] = Util::int2Str(which == 1 ? _chips : _xp);
    }
    Dispather::send(HostMethods::kSubmitScore, params, nullptr);
}

// ---- purchases ----

void DataCenter::purchaseSuccess(std::string sku) {
    PurchaseMessage purchase;
    purchase.sku = std::move(sku);
    creditPurchase(purchase);
}

void DataCenter::receivePurchase(const Json::Value& params) {
    PurchaseMessage purchase = HostReply::purchase(params);
    // Told before the failure check, so a failed purchase counts as answered too.
    PurchaseGate::answered(purchase.sku);
    if (purchase.failed) {
        stage::log("purchase failed (status %s), nothing credited", purchase.status.c_str());
        return;
    }
    // The message is copied into the task, since params may be gone by the time the main thread
    // runs it.
    stage::MainThreadQueue::getInstance().post([this, purchase] { creditPurchase(purchase); });
}

void DataCenter::creditPurchase(const PurchaseMessage& purchase) {
    const std::string& sku = purchase.sku;
    stage::log("sku in dc:%s", sku.c_str());
    if (sku.empty()) {
        stage::log("purchase names no product, nothing credited");
        return;
    }
    auto product = _products.find(sku);
    if (product == _products.end()) {
        _unknownProduct(purchase);
        return;
    }
    const int64_t amount = product->second;
    LedgerChange change;
    change.reason = "purchase";
    change.push = true;
    // The kind of credit is read from the sku's text: with "cp" or "ss" anywhere in it the amount
    // is chips, otherwise gems. A new product therefore needs a fitting sku as well as an entry in
    // _products.
    if (contains(sku, "cp") || contains(sku, "ss")) {
        change.chips = amount;
    } else {
        change.gems = amount;
    }
    change.key = _purchaseKey(purchase);
    // A purchase is credited in full or not at all; near the cap it ends as OverCap instead of
    // being cut.
    change.whole = true;
    // The callback copies what it needs because it may run much later, when the queue drains after
    // the load.
    _applyOrQueue(
        change, [this, purchase, amount](ChangeStatus status) { _afterPurchase(purchase, amount, status); });
}

// The key a purchase is credited once under: its order id; without one, the delivery itself, so the
// same message delivered twice credits once (the hosts we ship always send an id).
std::string DataCenter::_purchaseKey(const PurchaseMessage& purchase) const {
    // The prefixes keep the two kinds of key apart: order "A17" becomes "order:A17", and sku "x"
    // with delivery "d1" becomes "keyless:x:d1". With neither id an empty key is returned, which
    // turns off the duplicate check.
    if (!purchase.orderId.empty()) return "order:" + purchase.orderId;
    if (purchase.delivery.empty()) return "";
    stage::log("purchase %s carries no order id: keyless, credited once per delivery", purchase.sku.c_str());
    return "keyless:" + purchase.sku + ":" + purchase.delivery;
}

// Credits nothing and is never acknowledged, so the store refunds it; reported as a sale of price 0.
void DataCenter::_unknownProduct(const PurchaseMessage& purchase) {
    // insert reports true only for a sku not seen before, so repeated deliveries log once per run;
    // the sale report below is sent each time.
    if (_unknownLogged.insert(purchase.sku).second)
        stage::log("purchase of unknown product \"%s\": nothing credited, left unacknowledged",
                   purchase.sku.c_str());
    _reportSale(purchase.sku, 0);
}

void DataCenter::_reportSale(const std::string& sku, int64_t price) {
    Json::Value params(Json::objectValue);
    params["money"] = "1.0";
    // The price reported is the number of chips or gems credited, not money, and the "money"
    // member is the same for every sale.
    params["price"] = Util::int2Str(price);
    params["number"] = 1;
    params["item"] = sku;
    Dispather::send(HostMethods::kUmengPay, params, nullptr);
}

void DataCenter::_afterPurchase(const PurchaseMessage& purchase, int64_t amount, ChangeStatus status) {
    // A queued purchase is not stored yet, so it must not be acknowledged here.
    if (status == ChangeStatus::Queued) return;
    if (status == ChangeStatus::OverCap) {
        // Left unacknowledged: the store refunds it, and nothing is half credited.
        stage::log("purchase %s not credited: %s would pass the cap", purchase.sku.c_str(),
                   Util::int2Str(amount).c_str());
        if (_overCapCallback) _overCapCallback(purchase.sku);
        return;
    }
    if (status != ChangeStatus::Applied && status != ChangeStatus::Duplicate) {
        // Not acknowledged: the host delivers it again.
        stage::log("purchase %s not credited", purchase.sku.c_str());
        return;
    }
    // Durable now (or long since): the host may forget it.
    if (!purchase.orderId.empty()) Dispather::consumePurchase(purchase.orderId);
    // The earlier credit has already led to the callback and the sale report, so a repeat causes
    // neither.
    if (status == ChangeStatus::Duplicate) return;
    if (_purchaseCallback) {
        // The callback is copied and posted, so it runs after this credit is finished, and
        // replacing it meanwhile does not affect the call already waiting.
        auto callback = _purchaseCallback;
        std::string sku = purchase.sku;
        stage::MainThreadQueue::getInstance().post([callback, sku] { callback(sku); });
    }
    _reportSale(purchase.sku, amount);
}

// Called directly from _afterPurchase with the sku, not posted. A new callback replaces the old
// one, and an empty one turns the notice off.
void DataCenter::setOverCapCallback(std::function<void(std::string)> callback) {
    _overCapCallback = std::move(callback);
}

// Called with the sku after a first successful credit, from a task on the main thread queue. Like
// the one above, it holds a single callback.
void DataCenter::setPurchaseCallback(std::function<void(std::string)> callback) {
    _purchaseCallback = std::move(callback);
}
