/*
 * Checks that a purchase or grant is not credited twice, however often and however early the host
 * delivers it. Credits that arrive before the player's record is loaded wait in DataCenter and are
 * applied by _read() or readEx(), while charges made that early are refused. After the load, an
 * order id or change key that was already credited marks a repeat, even once the store has been
 * reopened. The tests compare balances, ledger entries and the messages recorded by host, where an
 * acknowledgement must not come before its credit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "LedgerCheck.h"
#include "data/DataCenter.h"

namespace {

const char* const kCp001 = "com.tenmoor.brimvale.cp001";  // 33,000 chips

class PurchaseReplayTest : public datatest::DataFixture {
  protected:
    void returningPlayer(const char* chips, const char* xp, const char* gems) {
        storedPlayer(chips, xp, gems);
    }
    // The host's "buy" as the bridge hands it to the data centre, then the main thread's turn.
    void deliver(DataCenter& dc, const std::string& paramsJson) {
        dc.receivePurchase(datatest::parse(paramsJson));
        // Runs until a pass finds nothing, since a task may queue another and the tests check the
        // results right afterwards.
        while (stage::MainThreadQueue::getInstance().drain() > 0) {
        }
    }
    // Order ids in the order they were acknowledged, repeats included, so a test can tell one
    // acknowledgement from two.
    std::vector<std::string> consumed() {
        std::vector<std::string> ids;
        for (const auto& envelope : host->sent("consumePurchase"))
            ids.push_back(envelope.params["orderId"].asString());
        return ids;
    }
};

struct ReplayCase {
    const char* what;
    std::vector<const char*> beforeLoad;  // "buy" parameters delivered while the loading scene runs
    std::vector<const char*> afterLoad;
    int64_t chipsCredited;
    // Counts reports, not credits: an unknown product is reported without being credited, and a
    // repeated order is not reported again.
    size_t payEvents;
    std::vector<std::string> consumed;
};

TEST_F(PurchaseReplayTest, EachPurchaseIsCreditedAtMostOnce) {
    // A repeated order adds no chips but is acknowledged again, as the two equal ids in the first
    // rows show. A missing status counts as success, as does the integer 0; the text "0" and the
    // real 0.0 count as failures. In the last row the empty, missing and numeric sku values are
    // dropped without a report, so both events come from the cp999 deliveries.
    const ReplayCase cases[] = {
        {"one order id delivered twice",
         {},
         {R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"GPA.1"})",
          R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"GPA.1"})"},
         33000,
         1,
         {"GPA.1", "GPA.1"}},
        {"delivered before the load and again after it",
         {R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"GPA.2"})"},
         {R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"GPA.2"})"},
         33000,
         1,
         {"GPA.2", "GPA.2"}},
        {"two orders of one product",
         {},
         {R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"GPA.3"})",
          R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"GPA.4"})"},
         66000,
         2,
         {"GPA.3", "GPA.4"}},
        {"a host without order ids: credited as before",
         {},
         {R"({"sku":"com.tenmoor.brimvale.cp001"})"},
         33000,
         1,
         {}},
        {"failed purchases",
         {R"({"status":1})"},
         {R"({"status":1})", R"({"sku":"com.tenmoor.brimvale.cp001","status":1,"orderId":"GPA.5"})",
          R"({"sku":"com.tenmoor.brimvale.cp001","status":"0"})",
          R"({"sku":"com.tenmoor.brimvale.cp001","status":0.0})"},
         0,
         0,
         {}},
        {"status 0 is a success",
         {},
         {R"({"sku":"com.tenmoor.brimvale.cp001","status":0,"orderId":"GPA.6"})"},
         33000,
         1,
         {"GPA.6"}},
        {"unknown products",
         {R"({"sku":"com.tenmoor.brimvale.cp999","orderId":"GPA.7"})"},
         {R"({"sku":""})", R"({"orderId":"GPA.8"})", R"({"sku":"com.tenmoor.brimvale.cp999"})",
          R"({"sku":7})"},
         0,
         2,  // the product table has no cp999: reported at price 0, twice
         {}},
    };
    int n = 0;
    for (const ReplayCase& c : cases) {
        // Closing the store before moving the path gives the row a folder of its own, so nothing
        // credited in one row can make a later purchase look like a repeat.
        stage::localStorageFree();
        stage::FileUtils::getInstance().setWritablePath(dir.path("case" + std::to_string(n++)));
        store()->open();
        returningPlayer("1000", "0", "5");
        host->clear();
        // Not loaded yet: deliveries made before _read() are held back, and the balance reads 0
        // instead of the stored 1,000.
        DataCenter dc;
        for (const char* params : c.beforeLoad) deliver(dc, params);
        EXPECT_EQ(dc.getChips(), 0) << "nothing applied before the load: " << c.what;
        dc._read();
        for (const char* params : c.afterLoad) deliver(dc, params);
        EXPECT_EQ(dc.getChips(), 1000 + c.chipsCredited) << c.what;
        EXPECT_EQ(dc.getGems(), 5) << c.what;
        EXPECT_EQ(host->count("umeng_pay"), c.payEvents) << c.what;
        EXPECT_EQ(consumed(), c.consumed) << c.what;
        EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), dc.getChips(), dc.getGems(), dc.getXp()),
                  "")
            << c.what;
    }
    // The log covers all the rows, so these lines are looked for once, after the loop.
    EXPECT_TRUE(dir.log().contains("purchase failed (status 1), nothing credited"));
    EXPECT_TRUE(dir.log().contains("purchase com.tenmoor.brimvale.cp001 carries no order id"));
    EXPECT_TRUE(
        dir.log().contains("purchase of unknown product \"com.tenmoor.brimvale.cp999\": nothing credited"));
}

TEST_F(PurchaseReplayTest, RefundKeySeenOnTwoStartsIsCreditedOnce) {
    returningPlayer("1000", "0", "5");
    LedgerChange refund;
    refund.reason = "refund";
    // This key marks the refund as already applied. It has to be kept in the store, because the
    // second start has a new DataCenter and a reopened store; the balance is 1,000 + 50,000 =
    // 51,000 both times.
    refund.key = "refund:cfg_ver:7";
    refund.chips = 50000;
    refund.defaults = {{"cfg_ver", "7"}};
    for (int start = 0; start < 2; ++start) {
        reopenStore();
        DataCenter dc;
        dc._read();
        EXPECT_EQ(dc.applyChange(refund), start == 0 ? ChangeStatus::Applied : ChangeStatus::Duplicate);
        EXPECT_EQ(dc.getChips(), 51000);
    }
}

// A purchase the host replays at start and a console grant, both while the loading scene runs, over a
// player with 5,000,000 chips, 900 gems and 123,456 experience.
TEST_F(PurchaseReplayTest, CreditsBeforeTheLoadWaitAndNeverSaveZerosOverThePlayer) {
    returningPlayer("5000000", "123456", "900");
    DataCenter dc;
    deliver(dc, R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"GPA.9"})");
    LedgerChange grant;
    grant.reason = "console";
    grant.gems = 100;
    grant.push = true;
    // Queued tells the caller that the grant is held until the load, neither applied nor refused.
    EXPECT_EQ(dc.applyChange(grant), ChangeStatus::Queued);
    EXPECT_FALSE(dc.isLoaded());
    // The unloaded DataCenter holds zeros, so crediting and saving now would leave 33,000 chips in
    // place of 5,033,000.
    EXPECT_EQ(store()->getStringForKey("chips", ""), "5000000") << "nothing written before the load";
    EXPECT_EQ(host->count("saveGameData"), 0u);
    EXPECT_TRUE(consumed().empty()) << "not acknowledged before it is credited";

    dc.readEx(Json::Value());  // the cloud has nothing: the local record is read
    EXPECT_TRUE(dc.isLoaded());
    EXPECT_EQ(dc.getChips(), 5033000);
    EXPECT_EQ(dc.getGems(), 1000);
    EXPECT_EQ(dc.getXp(), 123456);
    EXPECT_EQ(store()->getStringForKey("chips", ""), "5033000");
    auto saves = host->sent("saveGameData");
    // One save for each change, in order of arrival: the first has the chips at 5,000,000 +
    // 33,000, the second the gems at 900 + 100. The stored experience in the second shows that the
    // record was loaded before it was saved.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].params["chips"], "5033000");
    EXPECT_EQ(saves[1].params["gems"], "1000");
    EXPECT_EQ(saves[1].params["exp"], "123456");
    EXPECT_EQ(consumed(), std::vector<std::string>{"GPA.9"});
    auto entries = datatest::wholeLedger();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].reason, "purchase");
    EXPECT_EQ(entries[0].ref, "order:GPA.9");
    EXPECT_EQ(entries[1].reason, "console");
}

// A credit can wait for the load, but a charge is answered with false at once and is not kept for
// later: the balance is still 5,000 after _read().
TEST_F(PurchaseReplayTest, ChargesBeforeTheLoadAreRefused) {
    returningPlayer("5000", "0", "9");
    DataCenter dc;
    EXPECT_FALSE(dc.subChips(100, true));
    EXPECT_FALSE(dc.chargeSpin(PendingSpin{}));
    dc._read();
    EXPECT_EQ(dc.getChips(), 5000);
}

}  // namespace
