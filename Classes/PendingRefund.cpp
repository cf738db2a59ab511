/*
 * Keeps one unpaid refund as JSON text in the ledger's store and pays it through the data centre.
 * LostQuery saves the record and the loading scene credits it at the hand-over. Two things guard
 * against paying twice: the pending state is cleared after a credit, and the ledger knows the
 * version's key. If the game stops between the credit and the clearing, the key still catches it.
 */
#include "PendingRefund.h"

#include "bridge/HostEnvelope.h"
#include "data/Amounts.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"
#include "utils/Util.h"

namespace {

int64_t storedAmount(const Json::Value& record, const char* key, Amounts::Kind kind) {
    int64_t amount = 0;
    // An amount that the check refuses counts as 0, so a damaged field loses its own amount and
    // not the whole record.
    return Amounts::fromOutside(record[key], kind, "pending refund", &amount) ? amount : 0;
}

}  // namespace

std::string PendingRefund::key(int version) {
    return "refund:" + std::to_string(version);
}

bool PendingRefund::isApplied(int version) {
    // With "cfg_ver" at 5, versions 4 and 5 are applied and 6 is not, unless the ledger has
    // credited "refund:6". A missing "cfg_ver" reads as 0, so a version of 0 or less counts as
    // applied.
    return stage::UserDefault::getInstance()->getIntegerForKey(kVersionKey, 0) >= version ||
           Ledger::isCredited(key(version));
}

bool PendingRefund::save(const Record& record) {
    Json::Value value(Json::objectValue);
    value["ver"] = record.version;
    value["cp"] = Util::int2Str(record.amounts.coins);
    value["bt"] = Util::int2Str(record.amounts.boosters);
    value["xp"] = Util::int2Str(record.amounts.experience);
    if (!Ledger::setState(kStateName, Json::FastWriter().write(value))) {
        stage::log("pending refund of version %d could not be stored", record.version);
        return false;
    }
    return true;
}

std::optional<PendingRefund::Record> PendingRefund::load() {
    std::optional<std::string> text = Ledger::state(kStateName);
    if (!text) return std::nullopt;
    Json::Value value = HostEnvelope::parse(*text);
    // isObject() is tested first because jsoncpp does not allow looking up a name in an array or a
    // number.
    if (!value.isObject() || !value["ver"].isInt() || value["ver"].asInt() <= 0) {
        stage::log("pending refund unreadable, dropped");
        Ledger::setState(kStateName, "");
        return std::nullopt;
    }
    Record record;
    record.version = value["ver"].asInt();
    record.amounts.coins = storedAmount(value, "cp", Amounts::Kind::Chips);
    record.amounts.boosters = storedAmount(value, "bt", Amounts::Kind::Gems);
    record.amounts.experience = storedAmount(value, "xp", Amounts::Kind::Exp);
    return record;
}

std::optional<PendingRefund::Record> PendingRefund::uncredited() {
    std::optional<Record> record = load();
    if (!record || record->amounts.isZero() || Ledger::isCredited(key(record->version))) return std::nullopt;
    return record;
}

void PendingRefund::addEarlier(Record* record) {
    std::optional<Record> earlier = uncredited();
    // The same version is already pending when a run stopped after save() but before "cfg_ver" was
    // written. Adding it would double the refund.
    if (!earlier || earlier->version == record->version) return;
    UserInfo& sum = record->amounts;
    Amounts::add(sum.coins, earlier->amounts.coins, Amounts::Kind::Chips, &sum.coins);
    Amounts::add(sum.boosters, earlier->amounts.boosters, Amounts::Kind::Gems, &sum.boosters);
    Amounts::add(sum.experience, earlier->amounts.experience, Amounts::Kind::Exp, &sum.experience);
    stage::log("refund of version %d never credited, added to version %d", earlier->version, record->version);
}

std::optional<ChangeStatus> PendingRefund::credit(Record* credited) {
    std::optional<Record> record = load();
    if (!record) return std::nullopt;
    if (credited) *credited = *record;
    if (record->amounts.isZero()) {
        Ledger::setState(kStateName, "");
        return std::nullopt;
    }
    LedgerChange change;
    change.reason = "refund";
    change.key = key(record->version);
    change.gems = record->amounts.boosters;
    change.chips = record->amounts.coins;
    change.exp = record->amounts.experience;
    change.push = true;
    ChangeStatus status = DataCenter::sharedCenter()->applyChange(change);
    // The record is cleared after the ledger has answered, so a stop in between leaves one that
    // comes back as Duplicate. Queued keeps it too, without a log line, because the credit has not
    // been made yet.
    if (status == ChangeStatus::Applied || status == ChangeStatus::Duplicate) {
        if (status == ChangeStatus::Duplicate)
            stage::log("refund of version %d credited before", record->version);
        Ledger::setState(kStateName, "");
    } else if (status != ChangeStatus::Queued) {
        stage::log("refund of version %d not credited, kept for the next start", record->version);
    }
    return status;
}
