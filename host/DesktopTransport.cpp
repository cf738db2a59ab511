#include "DesktopTransport.h"

DesktopTransport::DesktopTransport(std::shared_ptr<DesktopHost> host) : _host(std::move(host)) {}

bool DesktopTransport::deliver(const std::string& envelopeText) {
    if (!_host) return false;
    _host->post(envelopeText);
    return true;
}
