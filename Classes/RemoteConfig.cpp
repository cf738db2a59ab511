/*
 * Turns the text of a remote configuration into a RemoteConfig, keeping only the members whose
 * type and value are acceptable. parse() reads the text through HostEnvelope and hands the root
 * object to three readers: for the settings, the version and the refund entry stored under the
 * given uid. A bad member costs only itself, while a root that is not an object fails the whole
 * call. Refund amounts go through Amounts, which checks them against the cap of their kind.
 */
#include "RemoteConfig.h"

#include "bridge/HostEnvelope.h"
#include "data/Amounts.h"
#include "stage/base/Log.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

int64_t amountOf(const Json::Value& entry, const char* key, Amounts::Kind kind) {
    if (!entry.isMember(key)) return 0;
    const Json::Value& value = entry[key];
    if (value.isString()) stage::log("%s:%s", key, value.asCString());
    int64_t amount = 0;
    // An amount out of range or of another type counts as 0; the others are still credited.
    if (!Amounts::fromOutside(value, kind, "refund", &amount)) return 0;
    return amount;
}

}  // namespace

const std::vector<std::string>& RemoteConfig::integerKeys() {
    static const std::vector<std::string> keys = {"ld",     "ios_fb_show", "auo",      "srv",
                                                  "amazon", "jr",          "amz_video"};
    return keys;
}

bool RemoteConfig::isAcceptedServer(const std::string& address, bool allowFileServer) {
    if (startsWith(address, "https://")) return address.size() > 8 && address[8] != '/';
    return allowFileServer && startsWith(address, "file:///");
}

bool RemoteConfig::parse(const std::string& text, const std::string& uid, bool allowFileServer,
                         RemoteConfig* out) {
    // Every member below is read only after its type is checked: jsoncpp's accessors throw otherwise.
    const Json::Value root = HostEnvelope::parse(text);
    if (!root.isObject()) {
        stage::log("not an invalid json file");
        return false;
    }
    // Filled apart from *out, so a failed parse leaves the caller's object untouched and a
    // successful one keeps nothing from an earlier parse.
    RemoteConfig config;
    config._readSettings(root, allowFileServer);
    config._readVersion(root);
    config._readEntry(root, uid);
    *out = std::move(config);
    return true;
}

void RemoteConfig::_readSettings(const Json::Value& root, bool allowFileServer) {
    for (const std::string& key : integerKeys()) {
        if (!root.isMember(key) || root[key].isNull()) continue;
        // isInt() also refuses whole numbers outside int, such as 3000000000, on which asInt()
        // would throw.
        if (!root[key].isInt()) {
            stage::log("remote setting %s is not an integer, skipped", key.c_str());
            continue;
        }
        integers.emplace_back(key, root[key].asInt());
    }
    // Looking up an absent member of a const Json::Value gives null and inserts nothing, so an
    // absent server and an explicit null are both passed over without a log line.
    const Json::Value& server = root[kPackageServerKey];
    if (server.isNull()) return;
    if (!server.isString()) {
        stage::log("remote setting httpsrv is not a string, skipped");
    } else if (!isAcceptedServer(server.asString(), allowFileServer)) {
        stage::log("remote setting httpsrv is not an https address, skipped: %s", server.asCString());
    } else {
        packageServer = server.asString();
    }
}

void RemoteConfig::_readVersion(const Json::Value& root) {
    const Json::Value& ver = root["ver"];
    if (ver.isNull()) return;
    if (!ver.isInt() || ver.asInt() < 0) {
        stage::log("remote ver is not a non-negative integer, counted as 0");
        return;
    }
    version = ver.asInt();
}

void RemoteConfig::_readEntry(const Json::Value& root, const std::string& uid) {
    if (uid.empty() || !root.isMember(uid)) return;
    const Json::Value& entry = root[uid];
    if (!entry.isObject()) {
        stage::log("refund entry of %s is not an object, skipped", uid.c_str());
        return;
    }
    // Set even when the three amounts turn out to be 0: it tells that an entry exists, not that it
    // holds a refund.
    hasEntry = true;
    refund.coins = amountOf(entry, "cp", Amounts::Kind::Chips);
    refund.boosters = amountOf(entry, "bt", Amounts::Kind::Gems);
    refund.experience = amountOf(entry, "xp", Amounts::Kind::Exp);
}
