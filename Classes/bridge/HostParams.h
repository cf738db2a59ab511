#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

// Reads one field of host parameters without trusting their shape: a missing member, a value of
// another type or parameters that are not an object give the caller's default (jsoncpp's own
// accessors throw on a type mismatch).
class HostParams {
  public:
    static int intOf(const Json::Value& params, const char* key, int fallback);
    static std::string stringOf(const Json::Value& params, const char* key, const std::string& fallback);
    static bool has(const Json::Value& params, const char* key);

  private:
    HostParams() = default;
};
