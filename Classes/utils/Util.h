#pragma once

#include <cstdint>
#include <string>

// Small services every screen uses. Static operations only; grouped by concern so that the display,
// sound and option helpers can join the formatting ones.
class Util {
  public:
    // --- Number text: amounts travel to the host and to storage as decimal text.
    static std::string int2Str(int64_t v);
    // The leading decimal integer of s (after optional blanks and a sign); 0 when there is none.
    // Values beyond the 64-bit range saturate.
    static int64_t atollEx(const std::string& s);
    // int2Str(v) grouped by thousands ("1,234,567"); a leading "$" when dollar is set.
    static std::string formatMoney2(int64_t v, bool dollar);
    // Flying pieces for an experience reward: v / 10 clamped to 1..10.
    static int pieces(int64_t v);

  private:
    Util() = default;
};
