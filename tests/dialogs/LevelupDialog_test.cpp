/*
 * Checks the level-up dialog through its zoomed entrance, its pulse and its exit. Each test opens
 * it through open(), which hooks dismissCallback to a shared counter, and then steps time to look
 * at a given moment. Unlike the base dialog, which calls back at once, this one must call back
 * after its exit movement, and a tap anywhere starts that exit.
 */
#include "dialogs/LevelupDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DialogFixture.h"
#include "dialogs/FireworksLayer.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "utils/comp/BMFontEx.h"

namespace {

class LevelupDialogTest : public DialogFixture {
  protected:
    int dismissed = 0;

    LevelupDialog* open() {
        LevelupDialog* dialog = LevelupDialog::create();
        dialog->dismissCallback = [this]() { ++dismissed; };
        scene->addChild(dialog, 11);
        return dialog;
    }

    // The button's position is relative to its parent, so the parent does the conversion to screen
    // points. The result holds for the moment of the call: it has to be taken again if the dialog
    // moves.
    stage::Vec2 closePoint(LevelupDialog* dialog) const {
        stage::Sprite* close = dialog->getCloseButton();
        return close->getParent()->convertToWorldSpace(close->getPosition());
    }
};

TEST_F(LevelupDialogTest, ZoomsInThenPulsesAndTurnsItsCircleBehindThePanel) {
    LevelupDialog* dialog = open();
    stage::Sprite* panel = dialog->getBackground();
    EXPECT_FLOAT_EQ(panel->getScale(), 2.5f);
    EXPECT_EQ(panel->getOpacity(), 0);
    // The circle does not exist until the panel has landed, so its absence marks the entrance.
    EXPECT_EQ(dialog->getCircle(), nullptr);
    float largest = 0;  // once landed, the panel pulses to 1.05 and back
    for (int frame = 0; frame < 24; ++frame) {
        harness.stepFrames(1);
        // The entrance starts at scale 2.5, which would swamp the pulse of 1.05, so sizes count
        // from the moment the circle appears.
        if (dialog->getCircle()) largest = std::max(largest, panel->getScale());
    }
    ASSERT_NE(dialog->getCircle(), nullptr);
    EXPECT_GT(largest, 1.02f);
    harness.advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(dialog->getDim()->getOpacity(), LevelupDialog::kDim);
    stage::Sprite* circle = dialog->getCircle();
    EXPECT_EQ(circle->getOpacity(), 255);
    // A lower z-order draws the circle behind the panel.
    EXPECT_LT(circle->getLocalZOrder(), panel->getLocalZOrder());
    EXPECT_EQ(circle->getPosition(), panel->getPosition());
    float turned = circle->getRotation();
    harness.advanceSeconds(1.5f);
    // Half a turn in 1.5 s is 120 degrees a second, or 2 a frame, so the tolerance of 3 allows for
    // one and a half frames.
    EXPECT_NEAR(circle->getRotation() - turned, 180.0f, 3.0f);
    EXPECT_NE(harness.findByType<FireworksLayer>(), nullptr);
}

TEST_F(LevelupDialogTest, ATapAnywhereClosesAndTheCallbackRunsAfterTheExit) {
    LevelupDialog* dialog = open();
    // Holds the dialog so that it can still be asked for its parent after it has left the scene.
    dialog->retain();
    harness.advanceSeconds(1.0f);
    // Drops the sounds of the entrance, so that the list below holds the tap's sound alone.
    audio->clearRecords();
    harness.tap(stage::Vec2(100, 100));
    EXPECT_TRUE(dialog->isDismissing());
    EXPECT_EQ(effects(), std::vector<std::string>{"sfx/dialog_dismiss.mp3"});
    EXPECT_FALSE(dialog->getCircle()->isVisible());
    EXPECT_EQ(dismissed, 0);  // not before the exit movement
    // At 0.3 s the exit of 0.4 s is still under way; the further 0.15 s takes it past the end.
    harness.advanceSeconds(0.3f);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(dialog->getParent(), scene);
    harness.advanceSeconds(0.15f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(LevelupDialogTest, ADimmedScreenTapAndACloseTapWithinTheExitCloseItOnce) {
    // Each order of the two taps, the second within the 0.4 s exit; and a tap during the entrance.
    struct Order {
        const char* what;
        float openFor;
        bool closeFirst;
    };
    for (const Order& order :
         {Order{"screen then close", 1.0f, false}, Order{"close then screen", 1.0f, true},
          Order{"during the entrance", 0.1f, false}}) {
        SCOPED_TRACE(order.what);
        // The counter is shared by the three rounds, so each starts it again from zero.
        dismissed = 0;
        LevelupDialog* dialog = open();
        harness.advanceSeconds(order.openFor);
        // Taken before the first tap, because the exit that the tap starts would move the button.
        stage::Vec2 close = closePoint(dialog);
        harness.tap(order.closeFirst ? close : stage::Vec2(100, 100));
        harness.tap(order.closeFirst ? stage::Vec2(100, 100) : close);
        harness.advanceSeconds(1.0f);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(harness.findByType<LevelupDialog>(), nullptr);
    }
}

TEST_F(LevelupDialogTest, CountsTheLevelAndTheRewardTheCallerGives) {
    LevelupDialog* dialog = open();
    dialog->getLevelLabel()->update2Value(12, true);
    dialog->getRewardLabel()->update2Value(3000, true);
    // The labels count up to their values, so they are read after the counting has had time to
    // end.
    harness.advanceSeconds(2.0f);
    EXPECT_EQ(dialog->getLevelLabel()->getString(), "12");
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "3,000");
    // Anchored at its left edge, the reward grows to the right as digits are added.
    EXPECT_EQ(dialog->getRewardLabel()->getAnchorPoint(), stage::Vec2(0, 0.5f));
}

}  // namespace
