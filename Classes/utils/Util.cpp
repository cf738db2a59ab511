#include "utils/Util.h"

#include <algorithm>
#include <limits>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string Util::int2Str(int64_t v) {
    return std::to_string(v);
}

int64_t Util::atollEx(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate towards the negative side: its range holds the magnitude of every int64.
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const int digit = s[i] - '0';
        if (value < (lowest + digit) / 10) {
            return negative ? lowest : std::numeric_limits<int64_t>::max();
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
}

std::string Util::formatMoney2(int64_t v, bool dollar) {
    const std::string digits = int2Str(v);
    const size_t signLength = v < 0 ? 1 : 0;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 2);
    // Walk from the end so that groups of three are counted from the right.
    for (size_t fromEnd = 0; fromEnd < digits.size() - signLength; ++fromEnd) {
        if (fromEnd > 0 && fromEnd % 3 == 0) out.push_back(',');
        out.push_back(digits[digits.size() - 1 - fromEnd]);
    }
    if (signLength) out.push_back('-');
    if (dollar) out.push_back('$');
    std::reverse(out.begin(), out.end());
    return out;
}

int Util::pieces(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v / 10, 1, 10));
}
