#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Java strings are UTF-16; the bridge works in UTF-8. JNI's own "UTF" functions use modified UTF-8
// (NUL as two bytes, characters outside the BMP as surrogate pairs), which is not what the JSON
// reader expects, so the host's text is converted here.
class JavaText {
  public:
    // Unpaired surrogates become U+FFFD.
    static std::string utf16ToUtf8(const uint16_t* text, size_t length);

  private:
    JavaText() = default;
};
