#include "HostState.h"

#include <cinttypes>
#include <cstdio>
#include <random>

#include "bridge/HostEnvelope.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "utils/Util.h"

namespace {
const char* const kDeviceId = "uuid";
const char* const kSignedIn = "signedIn";
const char* const kFbSignedIn = "fbSignedIn";
const char* const kCloud = "cloud";
const char* const kBoards = "leaderboards";
const char* const kPurchases = "purchases";  // [{"orderId", "sku"}], oldest first
}  // namespace

HostState::HostState(std::string path) : _path(std::move(path)) {
    _load();
}

std::string HostState::deviceId() {
    std::lock_guard<std::mutex> lock(_mutex);
    // A missing, non-string or empty id counts as none; the new one is saved before it is handed
    // out.
    if (!_root[kDeviceId].isString() || _root[kDeviceId].asString().empty()) {
        _root[kDeviceId] = _newDeviceId();
        _save();
    }
    return _root[kDeviceId].asString();
}

bool HostState::signedIn() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // A const lookup of an absent key yields null, so an absent or non-boolean entry reads as
    // signed out.
    return _root[kSignedIn].isBool() && _root[kSignedIn].asBool();
}

void HostState::setSignedIn(bool on) {
    std::lock_guard<std::mutex> lock(_mutex);
    _root[kSignedIn] = on;
    _save();
}

bool HostState::fbSignedIn() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _root[kFbSignedIn].isBool() && _root[kFbSignedIn].asBool();
}

void HostState::setFbSignedIn(bool on) {
    std::lock_guard<std::mutex> lock(_mutex);
    _root[kFbSignedIn] = on;
    _save();
}

Json::Value HostState::cloudRecord() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _root.isMember(kCloud) ? _root[kCloud] : Json::Value();
}

void HostState::setCloudRecord(const Json::Value& record) {
    std::lock_guard<std::mutex> lock(_mutex);
    _root[kCloud] = record;
    _save();
}

bool HostState::submitScore(const std::string& leaderboard, int64_t score) {
    std::lock_guard<std::mutex> lock(_mutex);
    Json::Value& boards = _root[kBoards];
    // With 500 stored, 500 or 400 is refused and 501 replaces it. A board with no entry, or with
    // one that is not a string, takes any score, even 0 or a negative one.
    if (boards.isMember(leaderboard) && boards[leaderboard].isString() &&
        Util::atollEx(boards[leaderboard].asString()) >= score) {
        return false;
    }
    boards[leaderboard] = Util::int2Str(score);
    _save();
    return true;
}

bool HostState::bestScore(const std::string& leaderboard, int64_t* score) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const Json::Value& boards = _root[kBoards];
    if (!boards.isObject() || !boards.isMember(leaderboard) || !boards[leaderboard].isString()) return false;
    *score = Util::atollEx(boards[leaderboard].asString());
    return true;
}

std::string HostState::addPurchase(const std::string& sku) {
    std::lock_guard<std::mutex> lock(_mutex);
    Json::Value purchase(Json::objectValue);
    purchase["orderId"] = _newOrderId();
    purchase["sku"] = sku;
    _root[kPurchases].append(purchase);
    _save();
    return purchase["orderId"].asString();
}

bool HostState::consumePurchase(const std::string& orderId) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The list is rebuilt without the match: consuming B from A, B, C leaves A, C in their old
    // order. An unknown id writes nothing.
    Json::Value kept(Json::arrayValue);
    bool found = false;
    for (const Json::Value& purchase : _root[kPurchases]) {
        if (purchase["orderId"].asString() == orderId) {
            found = true;
        } else {
            kept.append(purchase);
        }
    }
    if (found) {
        _root[kPurchases] = kept;
        _save();
    }
    return found;
}

std::vector<std::pair<std::string, std::string>> HostState::unconsumedPurchases() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::pair<std::string, std::string>> purchases;
    for (const Json::Value& purchase : _root[kPurchases]) {
        purchases.emplace_back(purchase["orderId"].asString(), purchase["sku"].asString());
    }
    return purchases;
}

void HostState::_load() {
    std::string text;
    auto& files = stage::FileUtils::getInstance();
    if (!files.getContents(_path, &text)) {
        _root = Json::Value(Json::objectValue);
        return;
    }
    _root = HostEnvelope::parse(text);
    if (!_root.isObject()) {
        stage::log("host state %s unreadable, starting afresh", _path.c_str());
        _root = Json::Value(Json::objectValue);
    }
    if (!_root[kBoards].isObject()) _root[kBoards] = Json::Value(Json::objectValue);
    if (!_root[kPurchases].isArray()) _root[kPurchases] = Json::Value(Json::arrayValue);
    _root[kPurchases] = _readablePurchases(_root[kPurchases]);
}

// A malformed record costs only itself: every other pending purchase is still delivered.
Json::Value HostState::_readablePurchases(const Json::Value& purchases) const {
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& purchase : purchases) {
        if (purchase.isObject() && purchase["orderId"].isString() && purchase["sku"].isString()) {
            kept.append(purchase);
        } else {
            stage::log("host state %s: purchase record %s unreadable, skipped", _path.c_str(),
                       HostEnvelope::compact(purchase).c_str());
        }
    }
    return kept;
}

void HostState::_save() const {
    // After a failed write memory still holds the change, and the next successful save includes
    // it.
    if (!stage::FileUtils::getInstance().writeStringToFile(HostEnvelope::styled(_root) + "\n", _path)) {
        stage::log("host state %s could not be written", _path.c_str());
    }
}

// Like a store's order id: unique per purchase, never reused.
std::string HostState::_newOrderId() {
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    char text[32];
    std::snprintf(text, sizeof text, "DT.%016" PRIx64, static_cast<uint64_t>(random()));
    return text;
}

// A random version-4 UUID, as a device identifier looks on the phone.
std::string HostState::_newDeviceId() {
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    // Bits 12 to 15 become 4, the version digit: a high half ending in cdef now ends in 4def.
    const uint64_t high = (random() & UINT64_C(0xFFFFFFFFFFFF0FFF)) | UINT64_C(0x4000);
    // The top two bits become 10, the variant, so the fourth group starts with 8, 9, a or b: fedc
    // becomes bedc.
    const uint64_t low = (random() & UINT64_C(0x3FFFFFFFFFFFFFFF)) | UINT64_C(0x8000000000000000);
    char text[37];
    std::snprintf(text, sizeof text, "%08" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%012" PRIx64,
                  high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF, low >> 48,
                  low & UINT64_C(0xFFFFFFFFFFFF));
    return text;
}
