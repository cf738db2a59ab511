#pragma once

#include <memory>

#include "DesktopHost.h"
#include "bridge/HostTransport.h"

// Hands the game's envelopes to the desktop host, which answers on its own thread.
class DesktopTransport : public HostTransport {
  public:
    explicit DesktopTransport(std::shared_ptr<DesktopHost> host);
    bool deliver(const std::string& envelopeText) override;

  private:
    std::shared_ptr<DesktopHost> _host;
};
