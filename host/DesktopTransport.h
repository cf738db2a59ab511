#pragma once

#include <memory>

#include "DesktopHost.h"
#include "bridge/HostTransport.h"

// Hands the game's envelopes to the desktop host, which answers on its own thread.
class DesktopTransport : public HostTransport {
  public:
    // Starts a desktop host and makes it the bridge's transport, which keeps it running until replaced.
    static std::shared_ptr<DesktopHost> install(DesktopHost::Options options = DesktopHost::Options());

    explicit DesktopTransport(std::shared_ptr<DesktopHost> host);
    bool deliver(const std::string& envelopeText) override;

  private:
    std::shared_ptr<DesktopHost> _host;
};
