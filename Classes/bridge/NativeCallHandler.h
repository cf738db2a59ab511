#pragma once

#include <string>

// The text path of the host's native entry: the JNI entry, the desktop host and the tests all hand the
// envelope text here. Safe on any thread; never throws.
class NativeCallHandler {
  public:
    static void handle(const std::string& envelopeText);

  private:
    NativeCallHandler() = default;
};
