#include "data/DataCenter.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "data/Ledger.h"
#include "data/LevelTable.h"
#include "data/SpinHistory.h"
#include "data/StoreOpening.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"
#include "utils/Util.h"

namespace {

constexpr int64_t kBets[] = {10,  20,  30,   40,   50,   100,  200,  300,
                             400, 500, 1000, 2000, 3000, 4000, 5000, 10000};
constexpr int64_t kExpPerSymbol[] = {20,   40,   60,   120,   150,   300,   600,   900,
                                     1200, 1500, 5000, 10000, 15000, 20000, 25000, 50000};

// The random source is the system's 48-bit generator, seeded once at start-up.
int64_t random31() {
    return lrand48();
}

}  // namespace

DataCenter* DataCenter::sharedCenter() {
    static DataCenter* instance = [] {
        // The store may still be opening on its own thread (launch).
        StoreOpening::wait();
        return new DataCenter();
    }();
    return instance;
}

DataCenter::DataCenter()
    : _defaults(stage::UserDefault::getInstance()),
      _store(UserDefaultSQL::getInstance()),
      _record(_defaults, _store, [this] { _cloud.push(); }),
      _changes(_record, _store),
      _spins(_record, _changes),
      _purchases(_changes),
      _cloud(_record, _changes, _spins, _defaults, _store) {
    Ledger::registerTables();
    SpinHistory::registerTables();
    _cloud.holdWhenNotThePlayers();
    _advanceTransfers();
    _registerBuy();
    _fillLevels();
    _fillBets();
}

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

void DataCenter::_fillLevels() {
    _levels = LevelTable::build();
}

void DataCenter::_fillBets() {
    _bets.assign(std::begin(kBets), std::end(kBets));
    for (size_t i = 0; i < _bets.size(); ++i) _expBonus[_bets[i]] = kExpPerSymbol[i];
}

// ---- amounts ----

void DataCenter::addXp(int64_t amount, bool save, const char* reason) {
    _changes.applyOne(reason, 0, 0, amount, save);
}

void DataCenter::addChips(int64_t amount, const char* reason) {
    _changes.applyOne(reason, amount, 0, 0, true);
}

bool DataCenter::subChips(int64_t amount, bool save, const char* reason) {
    return amount >= 0 && _changes.applyOne(reason, -amount, 0, 0, save) == ChangeStatus::Applied;
}

void DataCenter::addGems(int64_t amount, const char* reason) {
    _changes.applyOne(reason, 0, amount, 0, true);
}

bool DataCenter::subGems(int64_t amount, bool save, const char* reason) {
    return amount >= 0 && _changes.applyOne(reason, 0, -amount, 0, save) == ChangeStatus::Applied;
}

void DataCenter::setDaliyBonusTime(int64_t t) {
    _record.setDailyBonusTime(t);
    _save();
}

// ---- levels and bets ----

int64_t DataCenter::getXp(int level) {
    return _levels[level];
}

int DataCenter::getLevel() {
    return LevelTable::levelOf(_levels, _record.exp());
}

float DataCenter::getLevelProgress() {
    int level = getLevel();
    float lower = level == 1 ? 0.0f : static_cast<float>(_levels[level - 1]);
    float upper = static_cast<float>(_levels[level]);
    float progress = (static_cast<float>(_record.exp()) - lower) / (upper - lower);
    if (progress > 1.0f) return 1.0f;
    if (progress < 0.0f) return 0.0f;
    return progress;
}

int64_t DataCenter::getBet(int index) const {
    if (index < 0 || index >= static_cast<int>(_bets.size())) return 0;
    return _bets[static_cast<size_t>(index)];
}

int DataCenter::getBetIndex(int64_t bet) const {
    for (size_t i = 0; i < _bets.size(); ++i) {
        if (_bets[i] == bet) return static_cast<int>(i);
    }
    return 0;
}

int DataCenter::getMaxBetIndex(int level) const {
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
    _currentExpBonus = getExpBonus(bet);
}

int64_t DataCenter::getBonusByBet(int64_t bet) const {
    int64_t r = random31() % 100;
    float base = r > 90 ? 3.5f : r > 70 ? 2.5f : r > 30 ? 1.5f : 0.5f;
    float m = base + static_cast<float>(static_cast<double>(random31()) / 2147483648.0);
    return static_cast<int64_t>(m * static_cast<float>(bet));
}

// ---- level-up rewards ----

int64_t DataCenter::getDailyBonus(int level) const {
    if (level <= 2) return 1000;
    if (level <= 7) return 2000;
    if (level <= 12) return 3000;
    if (level <= 15) return 4000;
    if (level <= 21) return 5000;
    if (level <= 24) return 6000;
    return 7000;
}

int64_t DataCenter::getLevelupFreeBonus(int level) const {
    return getDailyBonus(level) - getDailyBonus(level - 1);
}

int64_t DataCenter::getLevelupMaxbet(int level) const {
    return getBet(getMaxBetIndex(level)) - getBet(getMaxBetIndex(level - 1));
}

int64_t DataCenter::getLevelupMoneyRain(int level) const {
    struct Band {
        int upTo;
        int64_t low;
        int64_t high;
    };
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
    if (in(kType0)) return 0;
    if (in(kType1)) return 1;
    if (in(kType3)) return 3;
    return 2;
}

// ---- flags ----

bool DataCenter::hasPurchased() {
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
    return _changes.apply(change, nullptr);
}

ChangeStatus DataCenter::applyChange(const LedgerChange& change, const stage::LocalStorageItems& storeRows) {
    return _changes.apply(change, nullptr, storeRows);
}

// ---- settled spins ----

bool DataCenter::chargeSpin(const PendingSpin& spin, const SpinAwards& awards) {
    return _spins.charge(spin, awards);
}

bool DataCenter::settleSpin() {
    return _spins.settle();
}

std::optional<int64_t> DataCenter::takeRecoveredPay() {
    return _spins.takeRecoveredPay();
}

void DataCenter::saveFreeSpinSeries(const FreeSpinSeries& series) {
    _spins.saveFreeSpinSeries(series);
}

void DataCenter::clearFreeSpinSeries() {
    _spins.clearFreeSpinSeries();
}

std::optional<FreeSpinSeries> DataCenter::freeSpinSeries() const {
    return _spins.freeSpinSeries();
}

void DataCenter::savePendingBonus(const PendingBonus& bonus) {
    _spins.savePendingBonus(bonus);
}

void DataCenter::clearPendingBonus() {
    _spins.clearPendingBonus();
}

std::optional<PendingBonus> DataCenter::pendingBonus() const {
    return _spins.pendingBonus();
}

ChangeStatus DataCenter::payBonusPick(int64_t prize, const std::optional<PendingBonus>& left) {
    return _spins.payBonusPick(prize, left);
}

// ---- the load ----

// ---- persistence ----

void DataCenter::_save() {
    _record.save();
}

void DataCenter::cloudReadTimedOut() {
    _cloud.readTimedOut();
}

void DataCenter::awsSaveUserdata() {
    _cloud.push();
}

void DataCenter::_read() {
    _cloud.read();
}

void DataCenter::readEx(Json::Value reply) {
    _cloud.readEx(reply);
}

bool DataCenter::reconcileWithNetwork(const Json::Value& reply) {
    return _cloud.reconcile(reply);
}

void DataCenter::submitScore(int which) {
    Json::Value params;
    if (which == 1 || which == 2) {
        params["leaderboard"] = which == 1 ? "lb001" : "lb002";
        params["score"] = Util::int2Str(which == 1 ? _record.chips() : _record.exp());
    }
    Dispather::send(HostMethods::kSubmitScore, params, nullptr);
}

// ---- purchases ----

void DataCenter::purchaseSuccess(std::string sku) {
    PurchaseMessage purchase;
    purchase.sku = std::move(sku);
    creditPurchase(purchase);
}

void DataCenter::creditPurchase(const PurchaseMessage& purchase) {
    _purchases.credit(purchase);
}

void DataCenter::receivePurchase(const Json::Value& params) {
    _purchases.receive(params);
}

void DataCenter::setPurchaseCallback(std::function<void(std::string)> callback) {
    _purchases.setPurchaseCallback(std::move(callback));
}

void DataCenter::setOverCapCallback(std::function<void(std::string)> callback) {
    _purchases.setOverCapCallback(std::move(callback));
}
