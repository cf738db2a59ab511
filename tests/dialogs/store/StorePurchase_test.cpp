/*
 * Checks that a pack bought through the real dialogs is credited exactly once. A test taps its way
 * to the host's "buy" request, then plays the host's answer and compares balances, ledger, cloud
 * push, payment event and acknowledgement. The order id ties a repeated delivery to the first one,
 * so the second is acknowledged but adds no money. A failed purchase must leave all the money
 * records as they were.
 */
#include <gtest/gtest.h>

#include "LedgerCheck.h"
#include "StoreFixture.h"
#include "dialogs/store/SpecialSaleDialog.h"
#include "dialogs/store/StoreDialog.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/MenuItem.h"

namespace {

// A pack asked for in the store (or the sale dialog) and reported bought by the host, as the device
// does it: the host's "buy" message with the product and its order id.
class StorePurchaseTest : public StoreFixture {
  protected:
    // Picks the path from the sku text: "ss001" goes through the sale dialog, ".cp" through the
    // coins tab and the rest through the gems tab. It ends with the tap on the buy button; the
    // host's answer is left to the caller.
    void ask(const std::string& sku) {
        if (sku.find("ss001") != std::string::npos) {
            SpecialSaleDialog* sale = SpecialSaleDialog::create();
            scene->addChild(sale, 11);
            harness.advanceSeconds(0.6f);
            tapOn(sale->getBuyButton());
            return;
        }
        const bool coins = sku.find(".cp") != std::string::npos;
        const int tab = coins ? StoreDialog::kCoinsTab : StoreDialog::kGemsTab;
        StoreDialog* store = StoreDialog::create(tab);
        scene->addChild(store, 11);
        harness.advanceSeconds(0.6f);
        // The last digit of the sku is the row counted from one, so "cp003" gives '3' - '1' = 2,
        // the third row. This holds only for a final digit from 1 to 9.
        const int row = sku.back() - '1';
        // The row has to be chosen first, because the buy button belongs to the tab and not to a
        // row.
        tapOn(store->getRowButton(tab, row));
        tapOn(store->getBuyButton(tab));
    }
    // Carries no status, and the purchase still counts as successful; the failure test adds a
    // non-zero one.
    static Json::Value bought(const std::string& sku, const std::string& order) {
        Json::Value reply;
        reply["sku"] = sku;
        reply["orderId"] = order;
        return reply;
    }
};

TEST_F(StorePurchaseTest, EachPackIsCreditedOnceByItsOrderIdEvenWhenDeliveredTwice) {
    // The chips and gems are what the pack adds, not final balances, since the balances carry over
    // from one pack to the next. The price is the granted amount written as text.
    const struct {
        const char* sku;
        int64_t chips;
        int64_t gems;
        const char* price;
    } packs[] = {
        {"com.tenmoor.brimvale.cp003", 140000, 0, "140000"},
        {"com.tenmoor.brimvale.bt002", 0, 55, "55"},
        {"com.tenmoor.brimvale.ss001", 100000, 0, "100000"},
    };
    int order = 0;
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack.sku);
        const int64_t chips = centre->getChips();
        const int64_t gems = centre->getGems();
        const std::string id = "GPA.order-" + std::to_string(++order);
        ask(pack.sku);
        ASSERT_EQ(host->sent("buy").size(), 1u);
        EXPECT_EQ(host->sent("buy")[0].params["sku"].asString(), pack.sku);
        // Forgets the request, so that the counts below cover only the two deliveries.
        host->clear();
        hostSends("buy", bought(pack.sku, id));
        hostSends("buy", bought(pack.sku, id));  // the host did not see the acknowledgement in time

        EXPECT_EQ(centre->getChips(), chips + pack.chips);
        EXPECT_EQ(centre->getGems(), gems + pack.gems);
        EXPECT_EQ(host->count("saveGameData"), 1u) << "one cloud push";
        ASSERT_EQ(host->sent("umeng_pay").size(), 1u);
        const Json::Value pay = host->sent("umeng_pay")[0].params;
        EXPECT_EQ(pay["money"].asString(), "1.0");
        EXPECT_EQ(pay["price"].asString(), pack.price);
        EXPECT_EQ(pay["number"], Json::Value(1));
        EXPECT_EQ(pay["item"].asString(), pack.sku);
        EXPECT_EQ(host->count("consumePurchase"), 2u) << "both deliveries are acknowledged";

        const std::vector<LedgerEntry> ledger = datatest::wholeLedger();
        ASSERT_FALSE(ledger.empty());
        const LedgerEntry& last = ledger.back();
        EXPECT_EQ(last.reason, "purchase");
        EXPECT_EQ(last.chips, pack.chips);
        EXPECT_EQ(last.gems, pack.gems);
        EXPECT_NE(last.ref.find(id), std::string::npos) << last.ref;
        int entries = 0;
        // Counts by reference over the whole ledger, because a second credit need not be the last
        // entry.
        for (const LedgerEntry& e : ledger) entries += e.ref == last.ref ? 1 : 0;
        EXPECT_EQ(entries, 1);
        EXPECT_EQ(datatest::ledgerProblem(ledger, centre->getChips(), centre->getGems(), centre->getXp()),
                  "");
        // Close what the purchase left open.
        for (StoreDialog* store : harness.findAllByType<StoreDialog>()) store->removeFromParent();
        harness.stepFrames(1);
    }
}

TEST_F(StorePurchaseTest, AFailedPurchaseCreditsNothing) {
    // Taken before the purchase, so the ledger check does not depend on what the fixture has
    // already written.
    const size_t entriesBefore = datatest::wholeLedger().size();
    ask("com.tenmoor.brimvale.cp006");
    host->clear();
    Json::Value failed = bought("com.tenmoor.brimvale.cp006", "GPA.failed");
    failed["status"] = 1;
    hostSends("buy", failed);
    EXPECT_EQ(centre->getChips(), 1000);
    EXPECT_EQ(host->count("umeng_pay"), 0u);
    EXPECT_EQ(host->count("saveGameData"), 0u);
    EXPECT_EQ(datatest::wholeLedger().size(), entriesBefore);
    EXPECT_NE(harness.findByType<StoreDialog>(), nullptr) << "the store stays open for another try";
}

}  // namespace
