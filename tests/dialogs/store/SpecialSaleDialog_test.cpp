/*
 * Follows a special offer from the buy tap to the host's reply, checking what is asked, which
 * replies count as a purchase and what is stored. A tap sends a request and registers a reply
 * callback; hostSends() then delivers an answer from another thread and runs it on the main one.
 * The chips and the "bought" flag are separate results: the purchase is credited even when the
 * dialog has gone, while the flag is written only by a dialog that is still there to receive the
 * reply. The last test covers the countdown that the dialog shares with the lobby's tip.
 */
#include "dialogs/store/SpecialSaleDialog.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "data/FiniteTimer.h"
#include "dialogs/store/SpecialSaleTip.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"

namespace {

// The same string is the product asked for in the buy request and the key under which the defaults
// remember that the offer was taken.
const char* const kSale = "com.tenmoor.brimvale.ss001";

class SpecialSaleDialogTest : public StoreFixture {
  protected:
    SpecialSaleDialog* open() {
        SpecialSaleDialog* dialog = SpecialSaleDialog::create();
        scene->addChild(dialog, 11);
        harness.advanceSeconds(0.6f);
        return dialog;
    }
    // Dropping the loaded defaults makes the next access read from storage, so values set but not
    // flushed are lost by calling this. An absent key reads as false.
    bool flagSet() {
        stage::UserDefault::reset();  // only what was flushed counts
        return defaults()->getBoolForKey(kSale, false);
    }
};

// Comparing parsed values rather than text keeps the checks independent of spacing and key order.
Json::Value parse(const char* text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST_F(SpecialSaleDialogTest, BuyAsksForTheSaleWithAReplyCallback) {
    defaults()->setBoolForKey("pause_ads", true);
    SpecialSaleDialog* dialog = open();
    // The fallback is the opposite of the expected value, so a missing key would fail here instead
    // of passing by accident.
    EXPECT_FALSE(defaults()->getBoolForKey("pause_ads", true));
    tapOn(dialog->getBuyButton());
    ASSERT_EQ(host->sent("buy").size(), 1u);
    EXPECT_EQ(host->sent("buy")[0].params, parse(R"({"sku":"com.tenmoor.brimvale.ss001"})"));
    EXPECT_TRUE(Dispather::hasCallback("buy"));
    EXPECT_EQ(sounds("sfx/button"), 1);
    harness.advanceSeconds(1.0f);
    EXPECT_TRUE(isOnScreen(dialog)) << "it waits for the host's answer";
}

TEST_F(SpecialSaleDialogTest, AnyReplyClosesButOnlyASuccessForTheSaleHidesTheOffer) {
    // A purchase needs the sale's own sku and a status that is either absent or the integer 0. A
    // text "0", 0.5 or null is refused, as is a reply without a sku or with another product's, yet
    // each of these still closes the dialog.
    const struct {
        const char* reply;
        bool bought;
    } cases[] = {
        {R"({"sku":"com.tenmoor.brimvale.ss001"})", true},
        {R"({"sku":"com.tenmoor.brimvale.ss001","status":0})", true},
        {R"({"sku":"com.tenmoor.brimvale.ss001","status":1})", false},
        {R"({"sku":"com.tenmoor.brimvale.ss001","status":-1})", false},
        {R"({"sku":"com.tenmoor.brimvale.ss001","status":"0"})", false},
        {R"({"sku":"com.tenmoor.brimvale.ss001","status":0.5})", false},
        {R"({"sku":"com.tenmoor.brimvale.ss001","status":null})", false},
        {R"({"status":0})", false},
        {R"({"status":1})", false},
        {R"({"sku":"com.tenmoor.brimvale.cp006"})", false},
        {R"({"sku":7})", false},
        {R"(null)", false},
        {R"("com.tenmoor.brimvale.ss001")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // An earlier pass may have stored true. The flush is needed because flagSet() reloads from
        // storage and would otherwise find that old value.
        defaults()->setBoolForKey(kSale, false);
        defaults()->flush();
        SpecialSaleDialog* dialog = open();
        // The dialog is removed from the scene before isOnScreen() is asked about it, so the test
        // needs a reference of its own.
        dialog->retain();
        tapOn(dialog->getBuyButton());
        hostSends("buy", parse(c.reply));
        EXPECT_EQ(flagSet(), c.bought);
        EXPECT_EQ(SpecialSaleDialog::isAnswered(), c.bought);
        harness.advanceSeconds(0.3f);
        EXPECT_FALSE(isOnScreen(dialog));
        EXPECT_FALSE(Dispather::hasCallback("buy")) << "the reply callback goes with the dialog";
        dialog->release();
    }
}

TEST_F(SpecialSaleDialogTest, SaleReplyCreditsTheChipsOnce) {
    SpecialSaleDialog* dialog = open();
    tapOn(dialog->getBuyButton());
    hostSends("buy", parse(R"({"sku":"com.tenmoor.brimvale.ss001"})"));
    // The fixture starts with 1000 chips and the sale adds 100000; crediting it twice would give
    // 201000.
    EXPECT_EQ(centre->getChips(), 1000 + 100000);
    EXPECT_TRUE(flagSet());
}

TEST_F(SpecialSaleDialogTest, ReplyAfterTheDialogClosedReachesNothing) {
    SpecialSaleDialog* dialog = open();
    tapOn(dialog->getBuyButton());
    tapOn(dialog->getCloseButton());
    harness.advanceSeconds(0.3f);
    ASSERT_EQ(harness.findByType<SpecialSaleDialog>(), nullptr);
    harness.stepFrames(2);  // the dialog is freed
    // Emptied so that the "not callback" line found below can only come from the reply sent next.
    logs->clear();
    hostSends("buy", parse(R"({"sku":"com.tenmoor.brimvale.ss001"})"));
    harness.stepFrames(2);
    EXPECT_TRUE(logs->contains("not callback handle these method:buy"));
    EXPECT_FALSE(flagSet()) << "the flag is the dialog's answer, and it is gone";
    EXPECT_EQ(centre->getChips(), 1000 + 100000) << "the purchase itself is still credited";
}

TEST_F(SpecialSaleDialogTest, ReplyQueuedWhileTheDialogGoesIsDropped) {
    SpecialSaleDialog* dialog = open();
    tapOn(dialog->getBuyButton());
    // The host answers on its thread; before the main thread runs the reply, the dialog is closed.
    std::thread([this] { host->send("buy", parse(R"({"sku":"com.tenmoor.brimvale.ss001"})")); }).join();
    dialog->removeFromParent();
    // The reply was queued before the removal, since the sending thread has been joined. The
    // frames let the dialog go, and drain() runs whatever is still waiting.
    harness.stepFrames(2);
    drain();
    EXPECT_FALSE(flagSet());
}

TEST_F(SpecialSaleDialogTest, SecondReplyWhileClosingClosesOnce) {
    SpecialSaleDialog* dialog = open();
    int dismissed = 0;
    // Both replies arrive with no time passing between them, so the second finds the dialog still
    // closing after the first. The count would be 2 if each reply started its own dismissal.
    dialog->dismissCallback = [&dismissed] { ++dismissed; };
    tapOn(dialog->getBuyButton());
    hostSends("buy", parse(R"({"sku":"com.tenmoor.brimvale.ss001","status":1})"));
    hostSends("buy", parse(R"({"sku":"com.tenmoor.brimvale.ss001"})"));
    EXPECT_EQ(dismissed, 1);
    harness.advanceSeconds(0.3f);
    EXPECT_EQ(harness.findByType<SpecialSaleDialog>(), nullptr);
}

TEST_F(SpecialSaleDialogTest, DialogAndTipShareTheSixHourCountdownThatStartsAgainWhenItEnds) {
    const int64_t now = 1700000000;
    harness.setRealTime(static_cast<double>(now));
    // The start is placed 21601 s back, one second more than the six hours, so the countdown has
    // already ended when the tip and the dialog are created.
    defaults()->setStringForKey("sst", std::to_string(now - 6 * 3600 - 1));
    defaults()->flush();
    SpecialSaleTip* tip = SpecialSaleTip::create();
    scene->addChild(tip);
    SpecialSaleDialog* dialog = open();  // 0.6 s: the first check has not run yet
    harness.advanceSeconds(0.5f);
    // Two timers watch the same stored start, so the test asks for at least one stop line and not
    // an exact number.
    EXPECT_GE(logs->count("timer stop"), 1u);
    const int64_t restarted = std::stoll(defaults()->getStringForKey("sst", "0"));
    EXPECT_NEAR(static_cast<double>(restarted), static_cast<double>(now + 1), 1.0);
    // Gives both labels time to show the new countdown. Comparing just "05:59" leaves the seconds
    // free, so small timing differences do not matter.
    harness.advanceSeconds(1.0f);
    for (FiniteTimer* timer : {dialog->getCountdown(), tip->getCountdown()}) {
        EXPECT_TRUE(timer->getLabel()->isVisible());
        EXPECT_EQ(timer->getLabel()->getString().substr(0, 5), "05:59");
        EXPECT_FLOAT_EQ(timer->getLength(), 6 * 3600.0f);
    }
}

}  // namespace
