/*
 * Converts the texture key setting into four 32-bit words and gives them to the engine's texture
 * cache. The length of the text alone decides whether it is read as raw bytes or as hex, and the
 * cache is touched only after the whole text has been accepted.
 */
#include "utils/TextureKey.h"

#include <brimvale/settings.h>

#include <cctype>

#include "stage/base/Log.h"
#include "stage/render/TextureCache.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

}  // namespace

bool TextureKey::parse(const std::string& text, Words* out) {
    std::array<uint8_t, 16> bytes{};
    if (text.size() == bytes.size()) {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(text[i]);
    } else if (text.size() == 2 * bytes.size()) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            const int high = hexValue(text[2 * i]);
            const int low = hexValue(text[2 * i + 1]);
            if (high < 0 || low < 0) return false;
            bytes[i] = static_cast<uint8_t>(high << 4 | low);
        }
    } else {
        return false;
    }
    // Example: the bytes 01 02 03 04 become 0x01020304. Each byte is widened before the shift,
    // since a shift by 24 in plain int could run into the sign bit.
    for (size_t word = 0; word < out->size(); ++word) {
        (*out)[word] = static_cast<uint32_t>(bytes[4 * word]) << 24 |
                       static_cast<uint32_t>(bytes[4 * word + 1]) << 16 |
                       static_cast<uint32_t>(bytes[4 * word + 2]) << 8 | bytes[4 * word + 3];
    }
    return true;
}

bool TextureKey::install() {
    Words words{};
    if (!parse(brimvale::settings::kTextureKey, &words)) {
        stage::log("texture key setting is not 16 bytes or 32 hex digits, encrypted textures unreadable");
        return false;
    }
    stage::TextureCache::getInstance()->setDecryptionKey(words);
    return true;
}
