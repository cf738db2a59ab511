#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

// The one check of amounts: the caps, the reading of amounts from outside and from the store, and
// arithmetic that saturates instead of wrapping.
class Amounts {
  public:
    enum class Kind { Chips, Gems, Exp };

    // Well above any real prize or purchase.
    static constexpr int64_t kMaxChips = 1000000000000LL;  // 10^12
    static constexpr int64_t kMaxGems = 10000000LL;        // 10^7
    static constexpr int64_t kMaxExp = 10000000000000LL;   // 10^13

    static int64_t cap(Kind kind);
    static const char* name(Kind kind);

    // An amount from a host reply, the remote configuration or the console: decimal digits (a JSON
    // integer also does) with 0 <= value <= cap. Anything else is logged with its source and false.
    static bool fromOutside(const std::string& text, Kind kind, const char* source, int64_t* out);
    static bool fromOutside(const Json::Value& value, Kind kind, const char* source, int64_t* out);

    // A stored amount: its leading integer, clamped into [0, cap] (logged when it had to be).
    static int64_t fromStore(const std::string& text, Kind kind);

    // amount + delta kept in [0, cap]; false when it would go below 0 (then *out is untouched).
    static bool add(int64_t amount, int64_t delta, Kind kind, int64_t* out);
    // a * b for non-negative factors, at most cap.
    static int64_t times(int64_t a, int64_t b, Kind kind);

  private:
    Amounts() = default;
    static bool _digits(const std::string& text, int64_t* out);
};
