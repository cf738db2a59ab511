#pragma once

#include <json/json.h>

#include <string>

// The JSON envelope both directions use: {"calling_method_name": ..., "calling_method_params": ...}.
class HostEnvelope {
  public:
    static constexpr const char* kNameKey = "calling_method_name";
    static constexpr const char* kParamsKey = "calling_method_params";
    // Deep enough for every catalogue message; keeps the recursive reader far from the end of a small
    // host-thread stack.
    static constexpr int kMaxDepth = 64;

    // The params member is left out when params is null.
    static Json::Value make(const std::string& name, const Json::Value& params);
    // Styled (indented, multi-line) text, as the host expects it.
    static std::string write(const std::string& name, const Json::Value& params);
    // Styled text without the final newline, for log lines.
    static std::string styled(const Json::Value& value);
    // Compact one-line text, for the desktop host's log.
    static std::string compact(const Json::Value& value);
    // Comments allowed. Null when the text is not JSON or nests deeper than kMaxDepth.
    static Json::Value parse(const std::string& text);

  private:
    HostEnvelope() = default;
};
