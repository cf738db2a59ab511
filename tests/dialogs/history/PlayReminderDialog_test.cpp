/*
 * Checks the play reminder's wording, its two choices, and the option that sets how often it
 * appears. The wording is tested through static functions without opening a dialog; the choices
 * and the option are tapped on a running scene. The option test goes through the stored setting,
 * opening a new options dialog each round so that nothing can be carried over in the old one.
 */
#include "dialogs/history/PlayReminderDialog.h"

#include <gtest/gtest.h>

#include "../DialogFixture.h"
#include "data/PlayReminder.h"
#include "dialogs/OptionDialog.h"
#include "stage/ui/MenuItemToggle.h"

namespace {

class PlayReminderDialogTest : public DialogFixture {
  protected:
    void tapCentre(stage::Node* node) {
        const stage::Size size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2)));
    }
};

TEST_F(PlayReminderDialogTest, SaysTheTimeAndTheCoinsAsAPlayerReadsThem) {
    // Seconds are dropped, not rounded: 3959 is 65 minutes 59 seconds and reads as 1 hour 5
    // minutes. A whole hour leaves the minutes out, one of a unit is singular, and anything under
    // a minute reads as 0 minutes.
    const std::pair<double, const char*> times[] = {
        {1800, "You have played 30 minutes."},       {60, "You have played 1 minute."},
        {3600, "You have played 1 hour."},           {3959, "You have played 1 hour 5 minutes."},
        {7260, "You have played 2 hours 1 minute."}, {10, "You have played 0 minutes."},
    };
    for (const auto& [seconds, text] : times) EXPECT_EQ(PlayReminderDialog::playedText(seconds), text);
    // The word says which way, so the amount has no sign.
    const std::pair<int64_t, const char*> coins[] = {
        {12300, "Coins won: 12,300"}, {-4500, "Coins lost: 4,500"},        {0, "Coins won: 0"},
        {-1, "Coins lost: 1"},        {-1234567, "Coins lost: 1,234,567"},
    };
    for (const auto& [amount, text] : coins) EXPECT_EQ(PlayReminderDialog::coinsText(amount), text);
}

TEST_F(PlayReminderDialogTest, EachChoiceClosesItAndActsOnceEvenTappedTwiceInAFrame) {
    for (bool keep : {true, false}) {
        int kept = 0, left = 0;
        PlayReminderDialog* dialog = PlayReminderDialog::create(
            1800, -200, [&] { ++kept; }, [&] { ++left; });
        scene->addChild(dialog, 11);
        dialog->retain();  // a closed dialog is freed; held so that its parent can be read
        harness.advanceSeconds(1.0f);
        stage::Node* button = keep ? dialog->getKeepButton() : dialog->getLobbyButton();
        const stage::Size size = button->getContentSize();
        const stage::Vec2 at = button->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
        // Two fingers press the same button, then both lift with no frame in between, so the
        // second release arrives before the scene has advanced past the first. The counts below
        // must still be 1 for the chosen action and 0 for the other.
        harness.touchDown(at, 0);
        harness.touchDown(at, 1);
        harness.stepFrames(1);
        harness.touchUp(at, 0);
        harness.touchUp(at, 1);
        harness.advanceSeconds(0.5f);
        EXPECT_EQ(kept, keep ? 1 : 0);
        EXPECT_EQ(left, keep ? 0 : 1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        dialog->release();
    }
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(PlayReminderDialogTest, TheOptionsStepTheSettingThroughOffThirtyAndSixtyAndKeepIt) {
    // The setting starts at off, so the first tap gives 30. The fourth value checks that the cycle
    // wraps from off back to 30.
    const int expected[] = {30, 60, 0, 30};
    for (int minutes : expected) {
        OptionDialog* options = OptionDialog::create();
        scene->addChild(options, 11);
        harness.advanceSeconds(1.0f);
        stage::MenuItemToggle* toggle = options->getToggle(PlayReminder::kKey);
        ASSERT_NE(toggle, nullptr);
        tapCentre(toggle);
        EXPECT_EQ(PlayReminder::minutes(), minutes);
        // The default of -1 tells a missing key from a stored 0, so off must really have been
        // written.
        EXPECT_EQ(stage::UserDefault::getInstance()->getIntegerForKey(PlayReminder::kKey, -1), minutes);
        options->_dimiss();
        harness.advanceSeconds(0.5f);
        // Opened again, it shows what is stored.
        OptionDialog* again = OptionDialog::create();
        scene->addChild(again, 11);
        harness.advanceSeconds(1.0f);
        // The toggle's positions follow the cycle: 0 for off, 1 for 30 minutes, 2 for 60.
        EXPECT_EQ(again->getToggle(PlayReminder::kKey)->getSelectedIndex(), minutes == 0    ? 0u
                                                                            : minutes == 30 ? 1u
                                                                                            : 2u);
        // Removed without a tap, so the setting stays as it was and the next round's tap moves it
        // on by one step.
        again->removeFromParent();
    }
}

}  // namespace
