/*
 * Wraps a host request so that its reply handler serves once, and reads the status out of a reply.
 */
#include "lobby/HostReply.h"

#include "utils/Util.h"

void HostReply::once(const std::string& name, const Json::Value& params,
                     const Dispather::Callback& callback) {
    Dispather::send(name, params, [name, callback](const Json::Value& reply) {
        // Reset comes before the callback, so a callback that sends the same name again does not
        // lose its new handler.
        Dispather::reset(name);
        if (callback) callback(reply);
    });
}

int HostReply::status(const Json::Value& reply) {
    if (!reply.isObject() || !reply.isMember("status")) return -1;
    const Json::Value& value = reply["status"];
    if (value.isInt()) return value.asInt();
    if (!value.isString()) return -1;
    // Only a whole decimal number counts; "ok" is no status 0.
    const std::string text = value.asString();
    // Converting back exposes text that is no plain number: "12" returns as "12", but "007"
    // becomes "7" and yields -1.
    const int64_t number = Util::atollEx(text);
    return Util::int2Str(number) == text ? static_cast<int>(number) : -1;
}
