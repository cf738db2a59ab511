#pragma once

#include <string>

// Carries one envelope from the game to the host. Implementations: the JNI transport on Android, the
// desktop host's transport, the scripted host of the tests.
class HostTransport {
  public:
    virtual ~HostTransport() = default;
    // envelopeText is the styled JSON envelope; false when the host cannot be reached (the message
    // is then dropped, which is not an error the game acts on).
    virtual bool deliver(const std::string& envelopeText) = 0;
};
