#include "data/PurchaseMessage.h"

#include "bridge/HostEnvelope.h"
#include "bridge/HostParams.h"

PurchaseMessage PurchaseMessage::read(const Json::Value& params) {
    PurchaseMessage message;
    message.sku = HostParams::stringOf(params, "sku", "");
    message.orderId = HostParams::stringOf(params, "orderId", "");
    message.delivery = HostEnvelope::compact(params);
    if (HostParams::has(params, "status")) {
        const Json::Value& status = params["status"];
        // A JSON integer, not 0.0, "0" or false.
        bool integer = status.type() == Json::intValue || status.type() == Json::uintValue;
        message.failed = !(integer && status.asLargestInt() == 0);
        if (message.failed) message.status = HostEnvelope::compact(status);
    }
    return message;
}
