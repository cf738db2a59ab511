/*
 * Checks paying gems to end a waiting time early, with attention to what is charged, how often,
 * and what survives a restart. A tap on the pay button either takes 2 gems, ends the countdown and
 * calls the success callback, or opens the gem store when there are too few. The stored "sbt"
 * value identifies the wait, so tests change it to begin a new one and read it back from storage
 * to see whether it was ended.
 */
#include "dialogs/store/SpeedupDialog.h"

#include <gtest/gtest.h>

#include "LedgerCheck.h"
#include "StoreFixture.h"
#include "dialogs/store/StoreDialog.h"
#include "stage/sprites/Sprite.h"

namespace {

class SpeedupDialogTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The lobby's spin bonus started half an hour ago.
        defaults()->setStringForKey("sbt", "1700000000");
        // Written through to storage because storedCountdown() throws away the loaded defaults and
        // would lose an unflushed start.
        defaults()->flush();
    }
    SpeedupDialog* open(bool withCallback = true) {
        SpeedupDialog* dialog = SpeedupDialog::create();
        if (withCallback) dialog->setBuySuccessCallback([this] { ++spedUp; });
        scene->addChild(dialog, 11);
        harness.advanceSeconds(0.6f);
        return dialog;
    }
    // What the next start of the game finds.
    std::string storedCountdown() {
        // Forces a read from storage, as after a restart. The fallback text keeps a missing key
        // distinct from a stored "0".
        stage::UserDefault::reset();
        return defaults()->getStringForKey("sbt", "<absent>");
    }
    int spedUp = 0;
};

TEST_F(SpeedupDialogTest, OneGemOpensTheGemStoreOverTheDialogAndTakesNothing) {
    setAmounts(1000, 1);
    // Setting the amounts sends messages to the host as well, so they are cleared to let the later
    // count cover only the dialog's own pushes.
    host->clear();
    SpeedupDialog* dialog = open();
    tapOn(dialog->getTryAgainButton());
    EXPECT_EQ(spedUp, 0);
    EXPECT_EQ(centre->getGems(), 1);
    EXPECT_EQ(host->count("saveGameData"), 0u);
    StoreDialog* store = harness.findByType<StoreDialog>();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isCoinsTabOpen());
    // Draw order is compared among siblings, so the higher value puts the store on top only
    // together with the shared parent checked next.
    EXPECT_GT(store->getLocalZOrder(), dialog->getLocalZOrder());
    EXPECT_EQ(store->getParent(), dialog->getParent());
    EXPECT_TRUE(isOnScreen(dialog)) << "the speed-up waits under the store";
    EXPECT_EQ(storedCountdown(), "1700000000");
}

TEST_F(SpeedupDialogTest, TwoGemsChargeOnceAndTheCountdownStaysFinishedAfterARestart) {
    setAmounts(1000, 2);
    host->clear();
    SpeedupDialog* dialog = open();
    // The dialog closes after the first tap, and the second tap and isOnScreen() still use the
    // pointer.
    dialog->retain();
    tapOn(dialog->getTryAgainButton());
    tapOn(dialog->getTryAgainButton());  // a second tap while it closes
    EXPECT_EQ(spedUp, 1);
    EXPECT_EQ(centre->getGems(), 0);
    EXPECT_EQ(host->count("saveGameData"), 1u) << "one cloud push for the one charge";
    EXPECT_EQ(harness.findByType<StoreDialog>(), nullptr);
    harness.advanceSeconds(0.3f);
    EXPECT_FALSE(isOnScreen(dialog));
    dialog->release();

    const LedgerEntry last = datatest::wholeLedger().back();
    EXPECT_EQ(last.reason, "speedup");
    EXPECT_EQ(last.gems, -2);
    EXPECT_EQ(last.gemsAfter, 0);
    // The quotes are part of the search, so a longer key that merely contains these letters does
    // not match.
    EXPECT_NE(last.defaults.find("\"sbt\""), std::string::npos)
        << "the finished countdown rides with the charge";
    EXPECT_EQ(storedCountdown(), "0") << "never consumed counts as finished";
    // Reopening the database and reading into a new DataCenter makes the gem count come from
    // storage and not from the object that made the charge.
    UserDefaultSQL::getInstance()->close();
    UserDefaultSQL::getInstance()->open();
    DataCenter restarted;
    restarted._read();
    EXPECT_EQ(restarted.getGems(), 0);
}

TEST_F(SpeedupDialogTest, OneCountdownIsPaidForOnce) {
    setAmounts(1000, 10);
    SpeedupDialog* under = open();
    SpeedupDialog* over = open();  // a second dialog over the same wait
    // The upper dialog pays 2 of the 10 gems. The lower one then finds the same wait already paid
    // for, so it calls its callback but leaves the 8 gems alone.
    tapOn(over->getTryAgainButton());
    harness.advanceSeconds(0.3f);
    ASSERT_EQ(harness.findAllByType<SpeedupDialog>().size(), 1u);
    tapOn(under->getTryAgainButton());
    EXPECT_EQ(centre->getGems(), 8);
    EXPECT_EQ(spedUp, 2) << "the wait is over either way";
    EXPECT_EQ(harness.findByType<StoreDialog>(), nullptr);

    // The next wait (the lobby's spin started it again) is a new speed-up.
    defaults()->setStringForKey("sbt", "1700003600");
    defaults()->flush();
    tapOn(open()->getTryAgainButton());
    // A different start value counts as a new wait and is charged again: 8 - 2 = 6.
    EXPECT_EQ(centre->getGems(), 6);
}

TEST_F(SpeedupDialogTest, WithoutACallbackNothingIsCharged) {
    setAmounts(1000, 5);
    // With nobody to receive the speed-up, the tap is refused before payment, although 5 gems
    // would cover it.
    SpeedupDialog* dialog = open(false);
    tapOn(dialog->getTryAgainButton());
    EXPECT_EQ(centre->getGems(), 5);
    EXPECT_TRUE(logs->contains("speedup without a target"));
    EXPECT_EQ(storedCountdown(), "1700000000");
}

TEST_F(SpeedupDialogTest, NextTimeClosesWithoutCharging) {
    setAmounts(1000, 5);
    SpeedupDialog* dialog = open();
    dialog->retain();
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());
    tapOn(dialog->getNextTimeButton());
    EXPECT_EQ(sounds("sfx/button"), 1);
    harness.advanceSeconds(0.3f);
    EXPECT_FALSE(isOnScreen(dialog));
    EXPECT_EQ(spedUp, 0);
    EXPECT_EQ(centre->getGems(), 5);
    dialog->release();
}

}  // namespace
