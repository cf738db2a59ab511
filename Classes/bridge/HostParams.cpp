/*
 * Checks presence and type before converting a field, so a malformed host message yields the
 * fallback instead of an exception.
 */
#include "bridge/HostParams.h"

bool HostParams::has(const Json::Value& params, const char* key) {
    // The object check must come first: isMember() throws on an array or a scalar.
    return params.isObject() && params.isMember(key);
}

int HostParams::intOf(const Json::Value& params, const char* key, int fallback) {
    if (!has(params, key)) return fallback;
    const Json::Value& value = params[key];
    return value.isInt() ? value.asInt() : fallback;
}

std::string HostParams::stringOf(const Json::Value& params, const char* key, const std::string& fallback) {
    if (!has(params, key)) return fallback;
    const Json::Value& value = params[key];
    return value.isString() ? value.asString() : fallback;
}
