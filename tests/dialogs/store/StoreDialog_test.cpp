/*
 * Drives the store with its coins and gems tabs, from choosing a row to the purchase request that
 * reaches the host. Each tab keeps its own selected row, and the buy button sends the product of
 * the row selected in its tab. A request for a product is held back while an earlier one for it is
 * unanswered, until a reply arrives or a waiting time runs out; the fixture clears this memory
 * before each test. The store itself credits nothing and stays open after a request.
 */
#include "dialogs/store/StoreDialog.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "data/StoreProducts.h"
#include "stage/base/Clock.h"
#include "stage/base/Integer.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/MenuItem.h"

namespace {

class StoreDialogTest : public StoreFixture {
  protected:
    StoreDialog* open(int tab) {
        StoreDialog* dialog = StoreDialog::create(tab);
        scene->addChild(dialog, 11);
        harness.advanceSeconds(0.6f);  // the entrance is over
        return dialog;
    }
    // Lists the products in the order they were asked for since the host's record was last
    // cleared.
    std::vector<std::string> skusAsked() const {
        std::vector<std::string> skus;
        for (const ScriptedHost::Envelope& e : host->sent("buy")) skus.push_back(e.params["sku"].asString());
        return skus;
    }
};

// Rows are 80 apart and count upward: row 0 is at y = 440 and row 5 at y = 840, the top of the
// list.
float rowY(int row) {
    return 1280 - 840 + 80 * row;
}

TEST_F(StoreDialogTest, GemsTabSelectsTheLargestPackAndBuysItWithoutAReplyCallback) {
    // A reply callback left by an earlier screen must not survive the store's request.
    Dispather::set("buy", [](const Json::Value&) {});
    StoreDialog* dialog = open(StoreDialog::kGemsTab);
    EXPECT_FALSE(dialog->isCoinsTabOpen());
    EXPECT_TRUE(dialog->getPanel(StoreDialog::kGemsTab)->isVisible());
    EXPECT_FALSE(dialog->getPanel(StoreDialog::kCoinsTab)->isVisible());
    // Rows count from 0 and product numbers from 1, so the preselected row 5 is the pack ending in
    // 006.
    EXPECT_EQ(dialog->getSelectedRow(StoreDialog::kGemsTab), 5);
    EXPECT_EQ(dialog->getHighlight(StoreDialog::kGemsTab)->getPosition(), stage::Vec2(436, rowY(5)));

    tapOn(dialog->getBuyButton(StoreDialog::kGemsTab));
    EXPECT_EQ(skusAsked(), std::vector<std::string>{"com.tenmoor.brimvale.bt006"});
    EXPECT_EQ(host->sent("buy")[0].params.size(), 1u) << "only the sku";
    EXPECT_FALSE(Dispather::hasCallback("buy"));
    EXPECT_EQ(sounds("sfx/button"), 1);
    harness.advanceSeconds(1.0f);
    EXPECT_TRUE(isOnScreen(dialog)) << "the store stays open for the credit";
    EXPECT_EQ(centre->getGems(), 5) << "nothing is credited before the host reports the purchase";
}

// A buy acts once until the host answers it or the wait is over: two fingers in one frame, a second
// tap a frame later, then the answer (here a failed purchase) and a wait that ran out.
TEST_F(StoreDialogTest, ABuyIsSentOnceUntilTheHostAnswersOrTheWaitIsOver) {
    double now = 1767430000;
    // The source refers to the local variable, so adding to now moves the clock. The system clock
    // has to be restored before the test returns, or the source would refer to a variable that no
    // longer exists.
    stage::Clock::setSource([&now] { return now; });
    StoreDialog* dialog = open(StoreDialog::kCoinsTab);
    const stage::Node* buy = dialog->getBuyButton(StoreDialog::kCoinsTab);
    const stage::Vec2 at = buy->convertToWorldSpace(
        stage::Vec2(buy->getContentSize().width / 2, buy->getContentSize().height / 2));
    // Both fingers are down before either is lifted, so two complete taps reach the button within
    // one frame, before anything could change between frames.
    harness.touchDown(at, 0);
    harness.touchDown(at, 1);
    harness.touchUp(at, 0);
    harness.touchUp(at, 1);
    harness.stepFrames(1);
    tapOn(buy);
    EXPECT_EQ(skusAsked().size(), 1u) << "two taps in one frame and one a frame later";
    // The hold applies per product: row 1 may be asked for while the preselected row 5 is still
    // waiting for its answer.
    tapOn(dialog->getRowButton(StoreDialog::kCoinsTab, 1));
    tapOn(buy);
    EXPECT_EQ(skusAsked().size(), 2u) << "another product is another purchase";
    Json::Value failed(Json::objectValue);
    failed["sku"] = "com.tenmoor.brimvale.cp002";
    // A status of 1 reports a failure, yet it is an answer all the same and frees the product for
    // another request.
    failed["status"] = 1;
    hostSends("buy", failed);
    tapOn(buy);
    EXPECT_EQ(skusAsked().size(), 3u) << "answered: the product may be bought again";
    // One second before the limit the third request still blocks a repeat; one second later
    // exactly kAnswerWait has passed and the tap is accepted, so the limit itself counts as over.
    now += PurchaseGate::kAnswerWait - 1;
    tapOn(buy);
    EXPECT_EQ(skusAsked().size(), 3u);
    now += 1;
    tapOn(buy);
    EXPECT_EQ(skusAsked().size(), 4u) << "no answer within the wait";
    stage::Clock::useSystemClock();
    // The second request came after the tap on row 1, which confirms that it was for that row and
    // not a repeat of the preselected product.
    EXPECT_EQ(skusAsked()[1], StoreProducts::sku(StoreProducts::Coins, 1));
}

TEST_F(StoreDialogTest, AnyTabOtherThanOneIsTheGemsTab) {
    // The tab is settled when the dialog is created, so it can be read without adding the dialog
    // to a scene.
    for (int tab : {0, 2, 3, -1}) {
        StoreDialog* dialog = StoreDialog::create(tab);
        EXPECT_FALSE(dialog->isCoinsTabOpen()) << tab;
    }
    EXPECT_TRUE(StoreDialog::create(1)->isCoinsTabOpen());
}

TEST_F(StoreDialogTest, EveryRowOfEachTabBuysItsPack) {
    const struct {
        int tab;
        const char* prefix;
    } tabs[] = {{StoreDialog::kCoinsTab, "com.tenmoor.brimvale.cp00"},
                {StoreDialog::kGemsTab, "com.tenmoor.brimvale.bt00"}};
    StoreDialog* dialog = open(StoreDialog::kCoinsTab);
    for (const auto& t : tabs) {
        tapOn(dialog->getTabButton(t.tab));
        ASSERT_TRUE(dialog->getPanel(t.tab)->isVisible());
        for (int row = 0; row < 6; ++row) {
            stage::MenuItem* button = dialog->getRowButton(t.tab, row);
            EXPECT_EQ(button->getPosition(), stage::Vec2(983, rowY(row)));
            EXPECT_EQ(button->getContentSize(), stage::Size(1120, 74));
            // Leaves just the next purchase in the record. Clearing it does not lift the hold on
            // repeated products, but the twelve packs differ, so no request here is held back.
            host->clear();
            tapOn(button);
            EXPECT_EQ(dialog->getHighlight(t.tab)->getPosition(), stage::Vec2(436, rowY(row)));
            tapOn(dialog->getBuyButton(t.tab));
            // The expected product is the tab's prefix plus the row counted from 1, so row 0 of
            // the coins tab gives the one ending in cp001.
            EXPECT_EQ(skusAsked(), std::vector<std::string>{t.prefix + std::to_string(row + 1)}) << row;
        }
    }
    // Each tab keeps its own selection.
    tapOn(dialog->getTabButton(StoreDialog::kCoinsTab));
    tapOn(dialog->getRowButton(StoreDialog::kCoinsTab, 2));
    // The loop left both tabs on row 5, so a selection shared between them would show 2 here as
    // well.
    EXPECT_EQ(dialog->getSelectedRow(StoreDialog::kGemsTab), 5);
    EXPECT_EQ(dialog->getSelectedRow(StoreDialog::kCoinsTab), 2);
}

TEST_F(StoreDialogTest, OnlyRowsZeroToFiveOfTheOpenTabAreAccepted) {
    StoreDialog* dialog = open(StoreDialog::kCoinsTab);
    // Builds a sender that carries the given object as its row, which lets the handlers be called
    // with values no real row button has.
    auto sender = [](stage::Ref* value) {
        stage::Node* node = stage::Node::create();
        node->setUserObject(value);
        return node;
    };
    // Numbers outside 0 to 5 are logged as they are, while a missing object or one that is not an
    // Integer is logged as -1. The last case has a valid row, but its handler belongs to the tab
    // that is not open.
    const struct {
        bool gemsHandler;
        stage::Ref* value;
        const char* logged;
    } refused[] = {
        {false, stage::Integer::create(6), "store row refused:6"},
        {false, stage::Integer::create(-1), "store row refused:-1"},
        {false, stage::Integer::create(1000000), "store row refused:1000000"},
        {false, stage::Node::create(), "store row refused:-1"},
        {false, nullptr, "store row refused:-1"},
        {true, stage::Integer::create(2), "store row refused:2"},  // the gems tab is not open
    };
    for (const auto& c : refused) {
        logs->clear();
        stage::Node* from = sender(c.value);
        if (c.gemsHandler) {
            dialog->onGemsSelect(from);
        } else {
            dialog->onCoinsSelect(from);
        }
        EXPECT_TRUE(logs->contains(c.logged)) << c.logged;
        EXPECT_EQ(dialog->getSelectedRow(StoreDialog::kCoinsTab), 5);
        EXPECT_EQ(dialog->getSelectedRow(StoreDialog::kGemsTab), 5);
    }
    // Here the sender itself is null, unlike the cases above where only its row was missing.
    dialog->onCoinsSelect(nullptr);
    EXPECT_EQ(dialog->getSelectedRow(StoreDialog::kCoinsTab), 5);
    // Buying afterwards shows that the refused values left the selection usable: the request is
    // still for row 5.
    tapOn(dialog->getBuyButton(StoreDialog::kCoinsTab));
    EXPECT_EQ(skusAsked(), std::vector<std::string>{"com.tenmoor.brimvale.cp006"});
}

TEST_F(StoreDialogTest, AdsPauseWhileOpenAndCloseButtonDismisses) {
    defaults()->setBoolForKey("pause_ads", true);
    StoreDialog* dialog = open(StoreDialog::kCoinsTab);
    dialog->retain();
    // Each fallback is the opposite of the expected value, so a missing key fails the check both
    // here and after closing.
    EXPECT_FALSE(defaults()->getBoolForKey("pause_ads", true));
    tapOn(dialog->getCloseButton());
    EXPECT_EQ(sounds("sfx/button"), 1);
    // Checked before time advances, so the value must be restored by the tap itself and not at the
    // end of the closing animation.
    EXPECT_TRUE(defaults()->getBoolForKey("pause_ads", false));
    harness.advanceSeconds(0.3f);
    EXPECT_FALSE(isOnScreen(dialog));
    EXPECT_TRUE(host->sent("buy").empty());
    dialog->release();
}

}  // namespace
