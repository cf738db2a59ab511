// The one reading of a reply's "status": lobby replies, the sign-in at loading, prices and purchases
// all take the same answer from it.
#include "bridge/HostReply.h"

#include <gtest/gtest.h>

#include "bridge/HostEnvelope.h"

namespace {

// The status is read by JSON type, not by how the value looks, so the text "0", the real 0.0,
// false and null all give none. 1099511627776 is 2^40, which does not fit an int, and also gives
// none. A purchase fails when a status is present but is not the integer 0.
TEST(HostReply, OnlyAJsonIntegerIsAStatusAndOnlyZeroSucceeds) {
    const struct {
        const char* reply;
        std::optional<int> status;
        bool purchaseFailed;  // a message without a status is no failed purchase
    } cases[] = {
        {R"({"status":0})", 0, false},
        {R"({"status":1})", 1, true},
        {R"({"status":-1})", -1, true},
        {R"({"status":"0"})", std::nullopt, true},
        {R"({"status":0.0})", std::nullopt, true},
        {R"({"status":false})", std::nullopt, true},
        {R"({"status":null})", std::nullopt, true},
        {R"({"status":1099511627776})", std::nullopt, true},
        {R"({"sku":"a"})", std::nullopt, false},
        {R"([0])", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const Json::Value reply = HostEnvelope::parse(c.reply);
        EXPECT_EQ(HostReply::status(reply), c.status);
        // An empty optional compares unequal to 0, so a reply without a status does not succeed,
        // although its purchase is not marked failed.
        EXPECT_EQ(HostReply::succeeded(reply), c.status == 0);
        EXPECT_EQ(HostReply::purchase(reply).failed, c.purchaseFailed);
    }
    EXPECT_FALSE(HostReply::succeeded(Json::Value()));
}

TEST(HostReply, APurchaseKeepsItsFieldsAndItsFailedStatusForTheLog) {
    const PurchaseMessage bought =
        HostReply::purchase(HostEnvelope::parse(R"({"sku":"s","orderId":"GPA.1","status":0})"));
    EXPECT_EQ(bought.sku, "s");
    EXPECT_EQ(bought.orderId, "GPA.1");
    EXPECT_FALSE(bought.failed);
    EXPECT_EQ(bought.status, "");
    // The refused status keeps its JSON form, quotes included, so a log can tell the text "0" from
    // the number 0. The delivery field holds the whole reply as compact JSON.
    const PurchaseMessage refused = HostReply::purchase(HostEnvelope::parse(R"({"sku":7,"status":"0"})"));
    EXPECT_EQ(refused.sku, "") << "a sku of another type is none";
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(refused.status, "\"0\"");
    EXPECT_EQ(refused.delivery, R"({"sku":7,"status":"0"})");
}

}  // namespace
