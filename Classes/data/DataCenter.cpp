#include "data/DataCenter.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/Dispather.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/platform/UserDefault.h"
#include "utils/Util.h"

namespace {

constexpr int64_t kLastThreshold = 9999999999LL;
constexpr int kLastLevel = 1000;
constexpr int64_t kNewPlayerChips = 10000;
constexpr int64_t kNewPlayerGems = 10;

// Levels whose thresholds follow T(L) = base + (L - first + 1) * step.
struct LevelRow {
    int first;
    int last;
    int64_t base;
    int64_t step;
};

constexpr LevelRow kLevelRows[] = {
    {11, 16, 100000, 20000},   {17, 18, 220000, 30000},      {19, 21, 280000, 40000},
    {22, 33, 400000, 50000},   {34, 43, 1000000, 100000},    {44, 53, 2000000, 200000},
    {54, 56, 4000000, 300000}, {57, 57, 4900000, 200000},    {58, 65, 5100000, 300000},
    {66, 70, 7500000, 500000}, {71, 200, 10000000, 1000000}, {201, 309, 140000000, 2000000},
};

constexpr int64_t kFirstTenLevels[] = {100, 600, 2000, 5000, 10000, 20000, 30000, 50000, 70000, 100000};

constexpr int64_t kBets[] = {10,  20,  30,   40,   50,   100,  200,  300,
                             400, 500, 1000, 2000, 3000, 4000, 5000, 10000};
constexpr int64_t kExpPerSymbol[] = {20,   40,   60,   120,   150,   300,   600,   900,
                                     1200, 1500, 5000, 10000, 15000, 20000, 25000, 50000};

// The random source is the system's 48-bit generator, seeded once at start-up.
int64_t random31() {
    return lrand48();
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A cloud record member as text: strings and numbers only, anything else is not a record.
bool memberText(const Json::Value& reply, const char* key, std::string* out) {
    const Json::Value& value = reply[key];
    if (!value.isString() && !value.isNumeric()) return false;
    *out = value.asString();
    return true;
}

}  // namespace

DataCenter* DataCenter::sharedCenter() {
    static DataCenter* instance = new DataCenter();
    return instance;
}

DataCenter::DataCenter()
    : _defaults(stage::UserDefault::getInstance()), _store(UserDefaultSQL::getInstance()) {
    _advanceTransfers();
    _registerBuy();
    _fillProducts();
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
    Dispather::setPreCallback("buy", [](Json::Value params) {
        std::string sku;
        if (params.isObject() && params["sku"].isString()) sku = params["sku"].asString();
        stage::MainThreadQueue::getInstance().post(
            [sku] { DataCenter::sharedCenter()->purchaseSuccess(sku); });
    });
}

void DataCenter::_fillProducts() {
    const std::string prefix = "com.tenmoor.brimvale.";
    const int64_t coins[] = {33000, 60000, 140000, 450000, 1250000, 4000000};
    const int64_t gems[] = {20, 55, 110, 325, 700, 1500};
    for (int i = 0; i < 6; ++i) {
        std::string number = "00" + std::to_string(i + 1);
        _products[prefix + "cp" + number] = coins[i];
        _products[prefix + "bt" + number] = gems[i];
    }
    _products[prefix + "ss001"] = 100000;
}

void DataCenter::_fillLevels() {
    for (int level = 1; level <= 10; ++level) _levels[level] = kFirstTenLevels[level - 1];
    for (const LevelRow& row : kLevelRows) {
        for (int level = row.first; level <= row.last; ++level) {
            _levels[level] = row.base + (level - row.first + 1) * row.step;
        }
    }
    // 32-bit on purpose: the largest value, 1,738,000,000, fits.
    for (int32_t level = 310; level <= 999; ++level) _levels[level] = level * 2000000 - 260000000;
    _levels[kLastLevel] = kLastThreshold;
}

void DataCenter::_fillBets() {
    _bets.assign(std::begin(kBets), std::end(kBets));
    for (size_t i = 0; i < _bets.size(); ++i) _expBonus[_bets[i]] = kExpPerSymbol[i];
}

// ---- amounts ----

void DataCenter::addXp(int64_t amount, bool save) {
    _xp += amount;
    if (save) _save();
}

void DataCenter::addChips(int64_t amount) {
    _chips += amount;
    _save();
}

bool DataCenter::subChips(int64_t amount, bool save) {
    int64_t left = _chips - amount;
    if (left < 0) return false;
    _chips = left;
    if (save) _save();
    return true;
}

void DataCenter::addGems(int64_t amount) {
    _gems += amount;
    _save();
}

bool DataCenter::subGems(int64_t amount, bool save) {
    int64_t left = _gems - amount;
    if (left < 0) return false;
    _gems = left;
    if (save) _save();
    return true;
}

void DataCenter::setDaliyBonusTime(int64_t t) {
    _dailyBonusTime = t;
    _save();
}

// ---- levels and bets ----

int64_t DataCenter::getXp(int level) {
    return _levels[level];
}

int DataCenter::getLevel() {
    for (const auto& [level, threshold] : _levels) {
        if (threshold <= _xp) continue;
        if (level == 1) return 1;
        auto previous = _levels.find(level - 1);
        if (previous != _levels.end() && previous->second <= _xp) return level;
    }
    // At or above the last threshold the walk finds nothing: the player has reached the top level.
    return kLastLevel;
}

float DataCenter::getLevelProgress() {
    int level = getLevel();
    float lower = level == 1 ? 0.0f : static_cast<float>(_levels[level - 1]);
    float upper = static_cast<float>(_levels[level]);
    float progress = (static_cast<float>(_xp) - lower) / (upper - lower);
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

// ---- persistence ----

void DataCenter::_save() {
    std::string chips = Util::int2Str(_chips);
    std::string xp = Util::int2Str(_xp);
    std::string time = Util::int2Str(_dailyBonusTime);
    std::string gems = Util::int2Str(_gems);
    if (_store->isTransferred()) {
        // One transaction: after a crash the record is the previous save or this one, never a mix.
        _store->setStringsForKeys({{"chips", chips}, {"exp", xp}, {"time", time}, {"gems", gems}});
    } else {
        _defaults->setStringForKey("chips", chips);
        _defaults->setStringForKey("exp", xp);
        _defaults->setStringForKey("time", time);
        _defaults->setStringForKey("gems", gems);
        _defaults->flush();
    }
    awsSaveUserdata();
    stage::log(">>info saved:chips:%s, gems:%s, exp:%s, time:%s", chips.c_str(), gems.c_str(), xp.c_str(),
               time.c_str());
}

void DataCenter::awsSaveUserdata() {
    std::string xp = Util::int2Str(_xp);
    Json::Value record(Json::objectValue);
    record["chips"] = Util::int2Str(_chips);
    record["exp"] = xp;
    record["gems"] = Util::int2Str(_gems);
    record["nbss"] = Util::int2Str(_store->getIntegerForKey("nbss", 0));
    record["ots"] = xp;
    _store->setStringForKey("ots", xp);
    Dispather::send("saveGameData", record, nullptr);
}

std::string DataCenter::_recordText(bool fromStore, const char* key) {
    return fromStore ? _store->getStringForKey(key, "") : _defaults->getStringForKey(key, "");
}

// A record left in the defaults by an earlier version, while the store already counts as transferred.
bool DataCenter::_recordNeedsCopy() {
    return _store->getStringForKey("chips", "").empty() && !_defaults->getStringForKey("chips", "").empty();
}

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
    if (fromStore && _recordNeedsCopy() && !_copyRecordFromDefaults()) fromStore = false;
    std::string chips = _recordText(fromStore, "chips");
    std::string xp = _recordText(fromStore, "exp");
    std::string time = _recordText(fromStore, "time");
    std::string gems = _recordText(fromStore, "gems");
    if (!chips.empty()) {
        _dailyBonusTime = Util::atollEx(time);
        _chips = Util::atollEx(chips);
        _xp = Util::atollEx(xp);
        _gems = Util::atollEx(gems);
        return;
    }
    // A new player: the record goes to the store from the first save on.
    _store->setIntegerForKey("transfers", 2);
    _chips = kNewPlayerChips;
    _xp = 0;
    _dailyBonusTime = 0;
    _gems = kNewPlayerGems;
}

bool DataCenter::_readNetwork(const Json::Value& reply) {
    // Null, empty and non-object replies are no record (an object's members are checked below).
    if (!reply.isObject()) return false;
    std::string chips, xp, gems, nbss;
    if (!memberText(reply, "chips", &chips) || !memberText(reply, "gems", &gems) ||
        !memberText(reply, "exp", &xp) || !memberText(reply, "nbss", &nbss)) {
        return false;
    }
    stage::log("read data from network.");
    stage::log("network chips:%s", chips.c_str());
    stage::log("network exp:%s", xp.c_str());
    stage::log("network gems:%s", gems.c_str());
    stage::log("network nbss:%s", nbss.c_str());
    _dailyBonusTime = 0;
    _chips = Util::atollEx(chips);
    _xp = Util::atollEx(xp);
    _gems = Util::atollEx(gems);
    _store->setIntegerForKey("nbss", static_cast<int>(Util::atollEx(nbss)));
    return true;
}

void DataCenter::readEx(Json::Value reply) {
    if (_readNetwork(reply)) return;
    stage::log("invalid data from network, try to read from local");
    _read();
}

bool DataCenter::reconcileWithNetwork(const Json::Value& reply) {
    stage::log("we need to update data from network");
    std::string remoteText;
    if (reply.isObject() && reply.isMember("ots")) memberText(reply, "ots", &remoteText);
    std::string localText = _store->getStringForKey("ots", "0");
    long long remote = Util::atollEx(remoteText);
    long long local = Util::atollEx(localText);
    stage::log("local:%lld, remote:%lld", local, remote);
    if (remote <= local) return false;
    if (_readNetwork(reply)) return true;
    stage::log("invalid data from network, try to read from local");
    _read();
    return false;
}

void DataCenter::submitScore(int which) {
    Json::Value params;
    if (which == 1 || which == 2) {
        params["leaderboard"] = which == 1 ? "lb001" : "lb002";
        params["score"] = Util::int2Str(which == 1 ? _chips : _xp);
    }
    Dispather::send("submitScore", params, nullptr);
}

// ---- purchases ----

void DataCenter::purchaseSuccess(std::string sku) {
    stage::log("sku in dc:%s", sku.c_str());
    int64_t amount = 0;
    if (contains(sku, "cp")) {
        amount = _products[sku];
        addChips(amount);
    } else if (contains(sku, "bt")) {
        amount = _products[sku];
        addGems(amount);
    } else if (contains(sku, "ss")) {
        amount = _products[sku];
        addChips(amount);
    }
    if (_purchaseCallback) {
        auto callback = _purchaseCallback;
        stage::MainThreadQueue::getInstance().post([callback, sku] { callback(sku); });
    }
    Json::Value params(Json::objectValue);
    params["money"] = "1.0";
    params["price"] = Util::int2Str(amount);
    params["number"] = 1;
    params["item"] = sku;
    Dispather::send("umeng_pay", params, nullptr);
}

void DataCenter::setPurchaseCallback(std::function<void(std::string)> callback) {
    _purchaseCallback = std::move(callback);
}
