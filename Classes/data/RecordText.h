#pragma once

#include <string>

// Text a stored record may carry. The records are JSON, whose writer re-encodes bytes that are not
// UTF-8, so such text would not read back as it was written: it is refused instead.
class RecordText {
  public:
    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    static bool isUtf8(const std::string& text);

  private:
    RecordText() = default;
};
