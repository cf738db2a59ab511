/*
 * Follows a "buy" message from the host's thread through the main-thread queue to the shared data
 * centre, and checks the balance, the stored record and the messages sent back. Nothing may change
 * until the queue is drained, so each test posts, joins the posting thread and then drains. The
 * balance starts at 1000 chips and 5 gems, and the expected totals are written as that start plus
 * the product's amount.
 */
#include <gtest/gtest.h>

#include <thread>

#include "DataFixture.h"
#include "data/DataCenter.h"

namespace {

// The "buy" notification reaches the data centre the game uses, so these tests use sharedCenter().
class DataCenterPurchaseTest : public datatest::DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        dc = DataCenter::sharedCenter();
        // Marks the record as moved to the store, so the saved chips can be read back from there.
        store()->setIntegerForKey("transfers", 2);
        dc->readEx(datatest::parse(R"({"chips":"1000","exp":"0","gems":"5","nbss":"0","ots":"1"})"));
        dc->setPurchaseCallback(nullptr);
        host->clear();
    }
    void TearDown() override {
        dc->setPurchaseCallback(nullptr);
        // A test may have left a handler that captures its locals by reference.
        Dispather::reset("buy");
        DataFixture::TearDown();
    }
    // The host reports a purchase on its own thread, as it does on the device.
    void hostReportsPurchase(const std::string& sku) {
        Json::Value params;
        params["sku"] = sku;
        // The join guarantees that the message has been posted before this returns, so a later
        // drain is sure to find it.
        std::thread([this, params] { host->send("buy", params); }).join();
    }
    std::string stored(const char* key) { return store()->getStringForKey(key, "<absent>"); }

    DataCenter* dc = nullptr;
};

// Expected balances after the purchase, not the amounts added.
struct ProductCase {
    const char* sku;
    int64_t chips;
    int64_t gems;
};

TEST_F(DataCenterPurchaseTest, PurchaseCreditsTheProductOnTheMainThread) {
    const ProductCase cases[] = {
        {"com.tenmoor.brimvale.cp003", 1000 + 140000, 5}, {"com.tenmoor.brimvale.cp006", 1000 + 4000000, 5},
        {"com.tenmoor.brimvale.bt002", 1000, 5 + 55},     {"com.tenmoor.brimvale.bt006", 1000, 5 + 1500},
        {"com.tenmoor.brimvale.ss001", 1000 + 100000, 5},
    };
    for (const ProductCase& c : cases) {
        // Starts each product from the same balance; otherwise the credits of earlier rows would
        // add up.
        dc->readEx(datatest::parse(R"({"chips":"1000","exp":"0","gems":"5","nbss":"0","ots":"1"})"));
        host->clear();
        hostReportsPurchase(c.sku);
        EXPECT_EQ(dc->getChips(), 1000) << "nothing credited off the main thread";
        stage::MainThreadQueue::getInstance().drain();
        EXPECT_EQ(dc->getChips(), c.chips) << c.sku;
        EXPECT_EQ(dc->getGems(), c.gems) << c.sku;
        EXPECT_EQ(stored("chips"), std::to_string(c.chips)) << "the credit is saved";
        EXPECT_EQ(host->sent("saveGameData").size(), 1u) << c.sku;
        auto pay = host->sent("umeng_pay");
        ASSERT_EQ(pay.size(), 1u);
        Json::Value expected;
        expected["money"] = "1.0";
        // The price is the credited amount, chips and gems summed: cp003 gives 141000 - 1000 + 5 -
        // 5 = 140000, and bt002 gives 1000 - 1000 + 60 - 5 = 55.
        expected["price"] = std::to_string(c.chips - 1000 + c.gems - 5);
        expected["number"] = 1;
        expected["item"] = c.sku;
        EXPECT_EQ(pay[0].params, expected) << c.sku;
        EXPECT_TRUE(dir.log().contains(std::string("sku in dc:") + c.sku));
    }
}

// Pins the order within one purchase: the credit comes first, so the reply handler already reads
// 34000 chips, and the purchase callback runs last.
TEST_F(DataCenterPurchaseTest, ReplyCallbackOfTheSameMessageSeesTheCredit) {
    std::vector<std::string> order;
    int64_t chipsSeenByReply = -1;
    dc->setPurchaseCallback([&](std::string sku) { order.push_back("purchase callback " + sku); });
    Dispather::set("buy", [&](const Json::Value&) {
        chipsSeenByReply = dc->getChips();
        order.push_back("reply");
    });
    hostReportsPurchase("com.tenmoor.brimvale.cp001");
    while (stage::MainThreadQueue::getInstance().drain() > 0) {
    }
    EXPECT_EQ(chipsSeenByReply, 1000 + 33000);
    EXPECT_EQ(order, (std::vector<std::string>{"reply", "purchase callback com.tenmoor.brimvale.cp001"}));
}

// Covers parameters that are no object, a sku that is no string, a missing sku and text that is
// cut off. All six messages go through one drain, so a bad one must not stop the queue either.
TEST_F(DataCenterPurchaseTest, MalformedBuyMessageCreditsNothing) {
    std::thread([this] {
        host->send("buy", Json::Value("com.tenmoor.brimvale.cp006"));
        host->send("buy", datatest::parse(R"({"sku":5})"));
        host->send("buy", Json::Value());
        host->send("buy", datatest::parse(R"({"status":1})"));  // the desktop host's failed purchase
        // A product that would credit 4000000 chips on its own gives nothing beside status 1: the
        // status outranks the sku.
        host->send("buy", datatest::parse(R"({"sku":"com.tenmoor.brimvale.cp006","status":1})"));
        host->sendText("{\"calling_method_name\":\"buy\",\"calling_method_params\":[[[");
    }).join();
    while (stage::MainThreadQueue::getInstance().drain() > 0) {
    }
    EXPECT_EQ(dc->getChips(), 1000);
    EXPECT_EQ(dc->getGems(), 5);
    EXPECT_EQ(host->count("umeng_pay"), 0u);
    EXPECT_EQ(host->count("saveGameData"), 0u);
}

}  // namespace
