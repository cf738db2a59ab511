#include "data/CloudRecord.h"

#include <functional>
#include <optional>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "data/Amounts.h"
#include "data/LedgerChanges.h"
#include "data/SettledSpins.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"
#include "stage/storage/LocalStorage.h"
#include "utils/Util.h"

namespace {

constexpr int64_t kNewPlayerChips = 10000;
constexpr int64_t kNewPlayerGems = 10;

// A cloud record member as text: strings and numbers only, anything else is not a record.
bool memberText(const Json::Value& reply, const char* key, std::string* out) {
    const Json::Value& value = reply[key];
    if (!value.isString() && !value.isNumeric()) return false;
    *out = value.asString();
    return true;
}

}  // namespace

CloudRecord::CloudRecord(LedgerCommit& record, LedgerChanges& changes, SettledSpins& spins,
                         stage::UserDefault* defaults, UserDefaultSQL* store)
    : _record(record), _changes(changes), _spins(spins), _defaults(defaults), _store(store) {}

void CloudRecord::holdWhenNotThePlayers() {
    // A store that is not the player's must not reach the cloud copy, which may be the only good one.
    _held = !stage::localStorageIsOpen() || !stage::localStorageLastMovedAside().empty();
    if (_held) stage::log("store unreadable or set aside: cloud saves held until the cloud copy is read");
}

void CloudRecord::_finishLoad() {
    _changes.setLoaded();
    _spins.recover();
    _record.restoreBought();
    _changes.drain();
}

void CloudRecord::readTimedOut() {
    _timedOut = true;
    if (_held) stage::log("cloud read timed out: cloud saves stay held for this run");
}

bool CloudRecord::_setAsideUnanswered() const {
    return _held && !_timedOut && !stage::localStorageLastMovedAside().empty();
}

void CloudRecord::_answered() {
    if (!_held || _timedOut) return;
    _held = false;
    stage::log("cloud read answered: cloud saves resume");
}

void CloudRecord::push() {
    if (_held) {
        stage::log("cloud save held: the cloud copy has not been read yet");
        return;
    }
    std::string xp = Util::int2Str(_record.exp());
    Json::Value record(Json::objectValue);
    record["chips"] = Util::int2Str(_record.chips());
    record["exp"] = xp;
    record["gems"] = Util::int2Str(_record.gems());
    record["nbss"] = Util::int2Str(_store->getIntegerForKey("nbss", 0));
    record["ots"] = xp;
    _store->setStringForKey("ots", xp);
    Dispather::send(HostMethods::kSaveGameData, record, nullptr);
}

std::string CloudRecord::_recordText(bool fromStore, const char* key) {
    return fromStore ? _store->getStringForKey(key, "") : _defaults->getStringForKey(key, "");
}

// A record left in the defaults by an earlier version, while the store already counts as transferred.
bool CloudRecord::_recordNeedsCopy() {
    return _store->getStringForKey("chips", "").empty() && !_defaults->getStringForKey("chips", "").empty();
}

bool CloudRecord::_copyRecordFromDefaults() {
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

void CloudRecord::read() {
    bool fromStore = _store->isTransferred();
    if (fromStore && _recordNeedsCopy() && !_copyRecordFromDefaults()) fromStore = false;
    std::string chips = _recordText(fromStore, "chips");
    std::string xp = _recordText(fromStore, "exp");
    std::string time = _recordText(fromStore, "time");
    std::string gems = _recordText(fromStore, "gems");
    if (!chips.empty()) {
        _record.setDailyBonusTime(Util::atollEx(time));
        _record.take({Amounts::fromStore(chips, Amounts::Kind::Chips),
                      Amounts::fromStore(gems, Amounts::Kind::Gems),
                      Amounts::fromStore(xp, Amounts::Kind::Exp)});
    } else if (_setAsideUnanswered()) {
        // The player's record may be in the files set aside, or in the cloud copy on its way.
        stage::log("no player record written: the store was set aside and the cloud read has not answered");
        return;
    } else {
        // A new player: the record goes to the store from the first save on.
        _record.setDailyBonusTime(0);
        if (!_record.replace("new", {kNewPlayerChips, kNewPlayerGems, 0}, {{"transfers", "2"}}, true)) {
            stage::log("new player record could not be stored");
        }
    }
    _finishLoad();
}

// A cloud record: the four members as text and the three amounts in range.
bool CloudRecord::_copy(const Json::Value& reply, Copy* out) const {
    // Null, empty and non-object replies are no record (an object's members are checked below).
    if (!reply.isObject()) return false;
    if (!memberText(reply, "chips", &out->chips) || !memberText(reply, "gems", &out->gems) ||
        !memberText(reply, "exp", &out->exp) || !memberText(reply, "nbss", &out->nbss)) {
        return false;
    }
    // One member out of range and the whole record is not trusted.
    return Amounts::fromOutside(reply["chips"], Amounts::Kind::Chips, "cloud", &out->totals.chips) &&
           Amounts::fromOutside(reply["gems"], Amounts::Kind::Gems, "cloud", &out->totals.gems) &&
           Amounts::fromOutside(reply["exp"], Amounts::Kind::Exp, "cloud", &out->totals.exp);
}

bool CloudRecord::_readNetwork(const Json::Value& reply) {
    Copy copy;
    if (!_copy(reply, &copy)) return false;
    _loadCloud(copy);
    return true;
}

void CloudRecord::_loadCloud(const Copy& copy) {
    stage::log("read data from network.");
    stage::log("network chips:%s", copy.chips.c_str());
    stage::log("network exp:%s", copy.exp.c_str());
    stage::log("network gems:%s", copy.gems.c_str());
    stage::log("network nbss:%s", copy.nbss.c_str());
    _record.setDailyBonusTime(0);
    const std::string nbssText = Util::int2Str(static_cast<int>(Util::atollEx(copy.nbss)));
    // A spin an earlier run charged and never paid belongs to the local record replaced here: the
    // cloud copy never saw its charge, so its win is not paid on top of it. It goes with the record,
    // named in the cloud entry.
    const std::optional<PendingSpin> dropped = _spins.leftByEarlierRun();
    std::string ref;
    std::function<bool()> clearDropped;
    if (dropped) {
        ref = "dropped unpaid spin " + SettledSpins::ref(*dropped);
        clearDropped = &SettledSpins::clearStored;
    }
    if (!_record.replace("cloud", copy.totals, {{"nbss", nbssText}}, true, ref, clearDropped)) {
        stage::log("cloud record could not be stored, used for this run only");
    } else if (dropped) {
        stage::log("unfinished spin dropped with the local record: %s", ref.c_str());
    }
    _finishLoad();
}

void CloudRecord::readEx(const Json::Value& reply) {
    _answered();
    Copy copy;
    if (!_copy(reply, &copy)) {
        stage::log("invalid data from network, try to read from local");
        read();
        return;
    }
    // Progress made here since the last cloud save is not lost to an older cloud copy; a fresh
    // installation still restores from the cloud.
    if (_hasLocalRecord() && !_cloudIsNewer(reply)) {
        stage::log("cloud record not newer than the local one, local record kept");
        read();
        return;
    }
    _loadCloud(copy);
}

bool CloudRecord::_hasLocalRecord() {
    return !_store->getStringForKey("chips", "").empty() || !_defaults->getStringForKey("chips", "").empty();
}

// The cloud copy is newer when it was saved with more experience ("ots") than this device last sent.
bool CloudRecord::_cloudIsNewer(const Json::Value& reply) {
    std::string remoteText;
    if (reply.isObject() && reply.isMember("ots")) memberText(reply, "ots", &remoteText);
    std::string localText = _store->getStringForKey("ots", "0");
    long long remote = Util::atollEx(remoteText);
    long long local = Util::atollEx(localText);
    stage::log("local:%lld, remote:%lld", local, remote);
    return remote > local;
}

bool CloudRecord::reconcile(const Json::Value& reply) {
    stage::log("we need to update data from network");
    if (!_cloudIsNewer(reply)) return false;
    if (_readNetwork(reply)) return true;
    stage::log("invalid data from network, try to read from local");
    read();
    return false;
}
