#pragma once

#include <json/json.h>

#include <string>

// What a host "buy" message reports, read without trusting its shape.
struct PurchaseMessage {
    std::string sku;
    std::string orderId;  // "" from a host that gives none
    bool failed = false;  // a "status" that is not the integer 0
    std::string status;   // the failed status as text, for the log

    static PurchaseMessage read(const Json::Value& params);
};
