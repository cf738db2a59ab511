/*
 * Checks the unlock dialog's texts, its layout and above all that one dialog charges at most once.
 * The dialog itself does no charging: a tap on unlock runs the callback set by its owner, and the
 * tests count those calls in place of a real charge. SetUp shows the dialog and lets a second pass
 * before a test taps.
 */
#include "dialogs/UnlockWorldDialog.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "stage/labels/Label.h"
#include "utils/Util.h"

namespace {

class UnlockWorldDialogTest : public DialogFixture {
  protected:
    UnlockWorldDialog* dialog = nullptr;
    // Screen point of the unlock button, shared by the tests that tap it.
    const stage::Vec2 unlock{961.5f, kFIXED_HEIGHT - 894};

    void SetUp() override {
        DialogFixture::SetUp();
        dialog = UnlockWorldDialog::create();
        scene->addChild(dialog, 11);
        harness.advanceSeconds(1.0f);
    }
};

TEST_F(UnlockWorldDialogTest, ShowsTheLevelAndThePrice) {
    dialog->prepare(12, 36);
    EXPECT_EQ(dialog->getLevelLabel()->getString(), "12");
    EXPECT_EQ(dialog->getGemsLabel()->getString(), "36");
    EXPECT_EQ(dialog->getLevelLabel()->getTextColor(), stage::Color4B(250, 120, 0, 255));
}

TEST_F(UnlockWorldDialogTest, TheButtonIsOnThePanelAndTheTitleAndButtonLeaveTheTextClear) {
    const stage::Sprite* panel = spriteOfFile("img_dialog_bg_small.png");
    const stage::Sprite* title = spriteOfFile("img_unlockworld_title.png");
    const stage::Sprite* context = spriteOfFile("img_unlockworld_context.png");
    // The three sprites are looked up by image file and dereferenced below, so a missing one must
    // end the test here.
    ASSERT_TRUE(panel && title && context);
    const stage::Rect button = screenBox(dialog->getUnlockButton());
    // Boxes are compared in screen space because the sprites and the button may have different
    // parents. The button must lie wholly on the panel, and neither it nor the title may overlap
    // the text.
    EXPECT_TRUE(encloses(screenBox(panel), button));
    EXPECT_FALSE(button.intersectsRect(screenBox(context)));
    EXPECT_FALSE(screenBox(title).intersectsRect(screenBox(context)));
}

TEST_F(UnlockWorldDialogTest, ADoubleTapOnUnlockCallsTheOwnerOnce) {
    int charges = 0;
    dialog->setUnlockButtonCallback([this, &charges]() {
        ++charges;
        dialog->_dimiss();  // as the lobby does once it has charged
    });
    harness.tap(unlock);
    harness.tap(unlock);  // within the exit
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(charges, 1);
    EXPECT_EQ(harness.findByType<UnlockWorldDialog>(), nullptr);
}

TEST_F(UnlockWorldDialogTest, ASecondTapWhileTheOwnerKeepsTheDialogOpenDoesNotChargeAgain) {
    int charges = 0;
    // This owner never dismisses the dialog, so the exit cannot be what stops the second tap.
    // After a full second the dialog itself must still hold back the repeated call.
    dialog->setUnlockButtonCallback([&charges]() { ++charges; });
    harness.tap(unlock);
    harness.advanceSeconds(1.0f);
    harness.tap(unlock);
    EXPECT_EQ(charges, 1);
}

TEST_F(UnlockWorldDialogTest, TheCloseButtonClosesWithoutUnlocking) {
    int charges = 0;
    dialog->setUnlockButtonCallback([&charges]() { ++charges; });
    harness.tap(stage::Vec2(1489.5f, kFIXED_HEIGHT - 378.5f));
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(harness.findByType<UnlockWorldDialog>(), nullptr);
    EXPECT_EQ(charges, 0);
}

}  // namespace
