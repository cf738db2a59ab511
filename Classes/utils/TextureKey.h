#pragma once

#include <array>
#include <cstdint>
#include <string>

// The key of the encrypted texture files: a build setting of 16 bytes or 32 hex digits, handed to the
// engine as four 32-bit words (big-endian).
class TextureKey {
  public:
    using Words = std::array<uint32_t, 4>;

    // False for any other length or a non-hex digit.
    static bool parse(const std::string& text, Words* out);
    // The build's key to the texture cache; false (logged) when the setting cannot be used.
    static bool install();

  private:
    TextureKey() = default;
};
