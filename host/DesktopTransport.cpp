/*
 * Connects the game to the desktop host: install creates the host and registers a transport
 * sharing its ownership, which then queues each envelope on the host.
 */
#include "DesktopTransport.h"

#include "bridge/Dispather.h"

std::shared_ptr<DesktopHost> DesktopTransport::install(DesktopHost::Options options) {
    auto host = std::make_shared<DesktopHost>(std::move(options));
    Dispather::setTransport(std::make_shared<DesktopTransport>(host));
    return host;
}

DesktopTransport::DesktopTransport(std::shared_ptr<DesktopHost> host) : _host(std::move(host)) {}

bool DesktopTransport::deliver(const std::string& envelopeText) {
    if (!_host) return false;
    _host->post(envelopeText);
    return true;
}
