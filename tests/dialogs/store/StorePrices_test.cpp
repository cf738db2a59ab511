// The store's rows priced by the host: one request per opening, the prices on their rows, the packs'
// art kept when the host has none, and a reply after the store closed reaching nothing.
#include "dialogs/store/StorePrices.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "bridge/HostMethods.h"
#include "data/StoreProducts.h"
#include "dialogs/store/StoreDialog.h"
#include "stage/labels/Label.h"
#include "stage/ui/MenuItem.h"

namespace {

// Plays the host's side of a real StoreDialog: a test opens the store, sends a reply with
// hostSends and reads the labels back through getPrices(). A null label is how a row without a
// price shows up here.
class StorePricesTest : public StoreFixture {
  protected:
    // The scene holds the dialog once it is added, so the returned pointer is good only until the
    // store closes. The 0.6 s let the opening run before a test looks at the rows.
    StoreDialog* open() {
        StoreDialog* dialog = StoreDialog::create(StoreDialog::kCoinsTab);
        scene->addChild(dialog, 11);
        harness.advanceSeconds(0.6f);
        return dialog;
    }
    // Found by walking the scene, since a closed store is freed and its pointer must not be read.
    bool storeOnScreen(const stage::Node* node) const {
        // Goes depth first, each child before its own subtree. The node passed in is not tested
        // itself, and a node without children ends the recursion.
        for (const stage::Node* child : node->getChildren())
            if (dynamic_cast<const StoreDialog*>(child) || storeOnScreen(child)) return true;
        return false;
    }
    static std::string coins(int row) { return StoreProducts::sku(StoreProducts::Coins, row); }
    static std::string gems(int row) { return StoreProducts::sku(StoreProducts::Gems, row); }
    // The prices may be any JSON value, so a case can put a text where the list belongs. Status 0
    // marks a reply whose prices are used.
    static Json::Value reply(int status, const Json::Value& prices) {
        Json::Value r;
        r["status"] = status;
        r["prices"] = prices;
        return r;
    }
    // Every row's price text; "" where the row shows the art.
    static std::vector<std::string> shown(const StoreDialog* dialog) {
        std::vector<std::string> texts;
        // The order is coins 0, gems 0, coins 1, gems 1 and so on. Six rows on two tabs give the
        // 12 texts that the tests compare against.
        for (int row = 0; row < StoreDialog::kRows; ++row)
            for (const std::string& sku : {coins(row), gems(row)}) {
                stage::Label* label = dialog->getPrices()->getPriceLabel(sku);
                texts.push_back(label ? label->getString() : "");
            }
        return texts;
    }
};

TEST_F(StorePricesTest, AsksOncePerOpeningForEveryRowAndShowsEachPriceOnItsRow) {
    StoreDialog* dialog = open();
    ASSERT_EQ(host->count(HostMethods::kProductPrices), 1u);
    const Json::Value skus = host->sent(HostMethods::kProductPrices)[0].params["skus"];
    ASSERT_TRUE(skus.isArray());
    std::vector<std::string> asked;
    for (const Json::Value& sku : skus) asked.push_back(sku.asString());
    std::vector<std::string> all;
    for (int row = 0; row < StoreDialog::kRows; ++row) all.push_back(coins(row));
    for (int row = 0; row < StoreDialog::kRows; ++row) all.push_back(gems(row));
    // Comparing the whole list catches a missing, repeated or misplaced sku. The request names all
    // coins rows first and then all gems rows, unlike the alternating order of shown().
    EXPECT_EQ(asked, all);

    // Prices just two of the rows and adds a sku that is on no row, which must not keep the other
    // prices from showing.
    Json::Value prices(Json::objectValue);
    prices[coins(5)] = "US$ 49.99";
    // A comma and a trailing currency sign check that the host's text is shown as it came, without
    // being parsed as an amount.
    prices[gems(0)] = "0,99 €";
    prices["com.example.other"] = "$1";
    hostSends(HostMethods::kProductPrices, reply(0, prices));
    stage::Label* top = dialog->getPrices()->getPriceLabel(coins(5));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getString(), "US$ 49.99");
    EXPECT_EQ(top->getParent(), dialog->getRowButton(StoreDialog::kCoinsTab, 5)) << "on its own row";
    ASSERT_NE(dialog->getPrices()->getPriceLabel(gems(0)), nullptr);
    EXPECT_EQ(dialog->getPrices()->getPriceLabel(gems(0))->getString(), "0,99 €");
    EXPECT_EQ(dialog->getPrices()->getPriceLabel(coins(0)), nullptr)
        << "a row the reply leaves out keeps its art";

    harness.advanceSeconds(2.0f);
    EXPECT_EQ(host->count(HostMethods::kProductPrices), 1u) << "one request per opening";
    dialog->menuGemsTab(nullptr);
    dialog->menuCoinsTab(nullptr);
    EXPECT_EQ(host->count(HostMethods::kProductPrices), 1u) << "switching tabs asks nothing";
}

TEST_F(StorePricesTest, KeepsThePacksArtWhenTheHostHasNoPrices) {
    Json::Value prices(Json::objectValue);
    prices[coins(5)] = "$49.99";
    // A missing status must count as a failure, not be read as 0.
    Json::Value noStatus;
    noStatus["prices"] = prices;
    Json::Value numbers(Json::objectValue);
    numbers[coins(5)] = 49.99;
    const struct {
        const char* what;
        Json::Value message;
    } cases[] = {
        {"a non-zero status", reply(1, prices)},
        {"no status", noStatus},
        {"no price list", reply(0, Json::Value("none"))},
        {"a price that is not a text", reply(0, numbers)},
    };
    // Each case gets a fresh store, and the store is removed at the end so that the next reply has
    // one store to reach.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreDialog* dialog = open();
        hostSends(HostMethods::kProductPrices, c.message);
        EXPECT_EQ(shown(dialog), std::vector<std::string>(12, ""));
        dialog->removeFromParent();
    }
    StoreDialog* unanswered = open();
    harness.advanceSeconds(5.0f);
    EXPECT_EQ(shown(unanswered), std::vector<std::string>(12, "")) << "no answer at all";
}

TEST_F(StorePricesTest, AReplyAfterTheStoreClosedReachesNothing) {
    StoreDialog* dialog = open();
    dialog->menuClose(nullptr);
    harness.advanceSeconds(1.0f);
    // Without this check a store still closing could take the reply, and the test would prove
    // nothing about a closed one.
    ASSERT_FALSE(storeOnScreen(scene));
    Json::Value prices(Json::objectValue);
    prices[coins(5)] = "$49.99";
    // The closed store's labels and rows are gone; a sanitizer build fails on any use of them.
    hostSends(HostMethods::kProductPrices, reply(0, prices));
    // Gives anything the reply put off to a later frame the chance to run and fail here.
    harness.stepFrames(2);

    StoreDialog* again = open();
    // The host's record is not cleared in between, so the count covers both openings.
    EXPECT_EQ(host->count(HostMethods::kProductPrices), 2u) << "a new opening asks again";
    EXPECT_EQ(again->getPrices()->getPriceLabel(coins(5)), nullptr) << "the earlier reply is not replayed";
    hostSends(HostMethods::kProductPrices, reply(0, prices));
    ASSERT_NE(again->getPrices()->getPriceLabel(coins(5)), nullptr);
}

}  // namespace
