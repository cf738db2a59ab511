/*
 * Converts UTF-16 text to standard UTF-8. The loop joins surrogate pairs into one code point,
 * replaces lone surrogates, and leaves the byte encoding to appendCodePoint().
 */
#include "bridge/JavaText.h"

namespace {

// The lead byte carries the length and the top bits, and each following byte carries 6 more:
// 0x20AC becomes E2 82 AC.
void appendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isHigh(uint16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLow(uint16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string JavaText::utf16ToUtf8(const uint16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const uint16_t unit = text[i];
        if (isHigh(unit) && i + 1 < length && isLow(text[i + 1])) {
            // Each half gives 10 bits above 0x10000: D83D DE00 is 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            appendCodePoint(out,
                            0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
            // The low half is already used; without this step it would be seen again as unpaired.
            ++i;
        } else if (isHigh(unit) || isLow(unit)) {
            appendCodePoint(out, 0xFFFD);
        } else {
            appendCodePoint(out, unit);
        }
    }
    return out;
}
