#pragma once

#include <string>

// What a host "buy" message reports (HostReply::purchase reads it).
struct PurchaseMessage {
    std::string sku;
    std::string orderId;  // "" from a host that gives none
    bool failed = false;  // a "status" that is not the integer 0
    std::string status;   // the failed status as text, for the log
    // The whole message as delivered, "" for a purchase not read from the host: what tells one
    // delivery of a purchase without an order id from another.
    std::string delivery;
};
