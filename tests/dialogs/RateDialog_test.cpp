/*
 * Checks the three ways out of the rate dialog: rating, declining and the close button. SetUp
 * first brings the rate counter to the point where the dialog may be shown, so each test can tell
 * from canShowRateDialog or the stored counter what its tap changed. Host messages and sounds show
 * the side effects.
 */
#include "dialogs/RateDialog.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

class RateDialogTest : public DialogFixture {
  protected:
    RateDialog* dialog = nullptr;

    void SetUp() override {
        DialogFixture::SetUp();
        // Six updates are enough for canShowRateDialog to hold; the assertion ends the setup early
        // if that threshold moves.
        for (int start = 0; start < 6; ++start) Util::updateRateCounter();
        ASSERT_TRUE(Util::canShowRateDialog());
        dialog = RateDialog::create();
        scene->addChild(dialog, 11);
        harness.advanceSeconds(1.0f);
        audio->clearRecords();
    }
    static int rateCounter() {
        stage::UserDefault::reset();
        // The default of -1 keeps a missing key from passing as a count restarted at 0.
        return stage::UserDefault::getInstance()->getIntegerForKey("rate_counter", -1);
    }
};

TEST_F(RateDialogTest, RatingAsksTheHostSwitchesTheRequestOffAndLeavesTheDialogOpen) {
    EXPECT_GT(dialog->getRateButton()->getNumberOfRunningActions(), 0u);  // the endless wave
    harness.tap(stage::Vec2(1192, kFIXED_HEIGHT - 768.5f));
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(host->count("review"), 1u);
    EXPECT_FALSE(Util::canShowRateDialog());
    EXPECT_EQ(effects(), std::vector<std::string>{"sfx/button.mp3"});
    EXPECT_EQ(harness.findByType<RateDialog>(), dialog);
}

TEST_F(RateDialogTest, NoThanksClosesAndStartsTheCountAgain) {
    harness.tap(stage::Vec2(689, kFIXED_HEIGHT - 768.5f));
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(harness.findByType<RateDialog>(), nullptr);
    EXPECT_EQ(rateCounter(), 0);
    EXPECT_EQ(host->count("review"), 0u);
    EXPECT_EQ(effects(), std::vector<std::string>{"sfx/button.mp3"});
}

TEST_F(RateDialogTest, TheCloseButtonClosesWithoutASoundAndChangesNothing) {
    harness.tap(stage::Vec2(1466.5f, kFIXED_HEIGHT - 306.5f));
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(harness.findByType<RateDialog>(), nullptr);
    EXPECT_TRUE(effects().empty());
    // Unlike declining, closing leaves the count as it was, so the request is still due.
    EXPECT_TRUE(Util::canShowRateDialog());
}

}  // namespace
