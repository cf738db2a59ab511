#pragma once

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>

#include "bridge/Dispather.h"
#include "bridge/PurchaseMessage.h"

// The one reader of what the host sends. Fields are read without trusting their shape: a missing
// member, a value of another type or parameters that are not an object give the caller's default
// (jsoncpp's own accessors throw on a type mismatch). It is the only reader of a reply's "status".
class HostReply {
  public:
    // Sends name with a reply callback that is forgotten at the first reply, so a reply the host
    // delivers twice is handled once.
    static void once(const std::string& name, const Json::Value& params, const Dispather::Callback& callback);

    // The reply's "status" when it is a JSON integer within int; none when it is missing or anything
    // else (0.0, "0", false and null are no status).
    static std::optional<int> status(const Json::Value& reply);
    // A status of exactly 0: what every host method answers on success.
    static bool succeeded(const Json::Value& reply);
    // A "buy" message: its product, order id and whether its status tells of a failure (a message
    // without a status is no failure).
    static PurchaseMessage purchase(const Json::Value& params);

    static int intOf(const Json::Value& params, const char* key, int fallback);
    static std::string stringOf(const Json::Value& params, const char* key, const std::string& fallback);
    static bool has(const Json::Value& params, const char* key);

  private:
    HostReply() = delete;
};
