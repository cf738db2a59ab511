#include "data/RecordText.h"

namespace {

// The length of the sequence that starts with lead, 0 when lead cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The range of the second byte, which rules out overlong forms, surrogates and code points past
// U+10FFFF.
bool secondInRange(unsigned char lead, unsigned char second) {
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return second >= 0x80 && second <= 0xBF;
}

}  // namespace

bool RecordText::isUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const int length = sequenceLength(bytes[i]);
        if (length == 0 || i + static_cast<size_t>(length) > size) return false;
        if (length > 1 && !secondInRange(bytes[i], bytes[i + 1])) return false;
        for (int k = 2; k < length; ++k) {
            if ((bytes[i + static_cast<size_t>(k)] & 0xC0) != 0x80) return false;
        }
        i += static_cast<size_t>(length);
    }
    return true;
}
