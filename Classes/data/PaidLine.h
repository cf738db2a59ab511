#pragma once

#include <cstdint>

// One paying line of a spin as the machine drew it: the line's number among the machine's paylines,
// how many symbols from the left it paid, its pay and the colour it was drawn in (0xRRGGBB).
struct PaidLine {
    int line = 0;
    int length = 0;
    int64_t pay = 0;
    uint32_t color = 0;
};

inline bool operator==(const PaidLine& a, const PaidLine& b) {
    return a.line == b.line && a.length == b.length && a.pay == b.pay && a.color == b.color;
}
