/*
 * Turns loosely shaped host JSON into plain values and ties a request to a one-shot reply
 * callback. Each member lookup is preceded by has(), so jsoncpp is not asked for a member of a
 * non-object; type checks then pick the value or the fallback.
 */
#include "bridge/HostReply.h"

#include "bridge/HostEnvelope.h"

namespace {

constexpr const char* kStatusKey = "status";

}  // namespace

void HostReply::once(const std::string& name, const Json::Value& params,
                     const Dispather::Callback& callback) {
    Dispather::send(name, params, [name, callback](const Json::Value& reply) {
        // Reset comes before the call, so a callback that sends the same name again keeps its new
        // registration.
        Dispather::reset(name);
        if (callback) callback(reply);
    });
}

std::optional<int> HostReply::status(const Json::Value& reply) {
    if (!has(reply, kStatusKey)) return std::nullopt;
    const Json::Value& value = reply[kStatusKey];
    // The type, not isInt(): jsoncpp's isInt() also takes a whole double such as 0.0.
    const bool integer = value.type() == Json::intValue || value.type() == Json::uintValue;
    // An unsigned value such as 4294967295 passes the type test but not isInt(), and asInt() would
    // throw on it.
    if (!integer || !value.isInt()) return std::nullopt;
    return value.asInt();
}

bool HostReply::succeeded(const Json::Value& reply) {
    return status(reply) == 0;
}

PurchaseMessage HostReply::purchase(const Json::Value& params) {
    PurchaseMessage message;
    message.sku = stringOf(params, "sku", "");
    message.orderId = stringOf(params, "orderId", "");
    message.delivery = HostEnvelope::compact(params);
    // A status of "0" as a string is present but reads as none, so the purchase counts as failed.
    if (has(params, kStatusKey) && !succeeded(params)) {
        message.failed = true;
        message.status = HostEnvelope::compact(params[kStatusKey]);
    }
    return message;
}

bool HostReply::has(const Json::Value& params, const char* key) {
    return params.isObject() && params.isMember(key);
}

int HostReply::intOf(const Json::Value& params, const char* key, int fallback) {
    if (!has(params, key)) return fallback;
    const Json::Value& value = params[key];
    // Unlike status(), this takes a whole double: 3.0 gives 3, 3.5 the fallback.
    return value.isInt() ? value.asInt() : fallback;
}

std::string HostReply::stringOf(const Json::Value& params, const char* key, const std::string& fallback) {
    if (!has(params, key)) return fallback;
    const Json::Value& value = params[key];
    return value.isString() ? value.asString() : fallback;
}
