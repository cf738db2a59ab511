/*
 * Checks the booster menu by driving it as a player would: the fixture opens it over a scene, taps
 * its buttons and lets simulated time pass, then reads back positions, visibility, sounds, logs
 * and counters. The three callbacks handed over in open() act as the scene, so a tap travels from
 * the button through the dialog into a callback, which counts it and, for a choice or a cancel,
 * also updates the booster and the badge. The booster has to be set before open(), because that is
 * when its value reaches the dialog. Closing takes time, so tests that look at a dialog after it
 * has gone hold their own reference to it.
 */
#include "dialogs/store/BoostDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "StoreFixture.h"
#include "dialogs/DialogModal.h"
#include "games/Booster.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/MenuItem.h"
#include "utils/Util.h"

namespace {

// A small stand-in for the game scene: the win panel's badge and the booster it keeps, wired to the
// dialog the way the scene's boost button opens it.
class BoostDialogTest : public StoreFixture {
  protected:
    // The base set-up runs first because it provides the scene the badge is added to;
    // setBooster(0) runs last because Booster::apply works on that badge.
    void SetUp() override {
        StoreFixture::SetUp();
        badge = stage::Sprite::create("X2.png");
        badge->setPosition(600, 200);
        scene->addChild(badge);
        setBooster(0);
    }

    // Keeps whatever Booster::apply returns, so the stored value and the badge change together;
    // tests go through here rather than assigning booster.
    void setBooster(int value) { booster = Booster::apply(value, badge); }

    // The callbacks capture the fixture and stand for the scene's reactions: buying is just
    // counted, selecting reads the multiplier from the tapped button, cancelling sets 0. The wait
    // matters because the dialog unrolls from zero height, and a tap aimed at a button before that
    // ends would land elsewhere.
    BoostDialog* open() {
        BoostDialog* dialog = BoostDialog::create(
            booster, [this](stage::Ref*) { ++buys; },
            [this](stage::Ref* sender) {
                ++selects;
                setBooster(Booster::fromSender(sender));
            },
            [this](stage::Ref*) {
                ++cancels;
                setBooster(0);
            });
        dialog->placeIn(scene);
        harness.advanceSeconds(0.35f);  // fully open
        return dialog;
    }

    // The badge shows exactly the image of the multiplier (the textures are cached by file name).
    bool badgeShows(int multiplier) {
        stage::Sprite* expected = stage::Sprite::create(Booster::badgeImage(multiplier));
        return badge->isVisible() && badge->getTexture() == expected->getTexture();
    }

    stage::Sprite* badge = nullptr;
    int booster = 0;
    // Raised only by the callbacks from open(). They start at zero in each test because the
    // framework builds a new fixture object for it.
    int buys = 0, selects = 0, cancels = 0;
};

TEST_F(BoostDialogTest, HangsUnderTheBoostButtonWithItsButtonsCountedFromTheTop) {
    BoostDialog* dialog = open();
    // With the anchor at the middle of the top edge, this point is where the dialog hangs: its top
    // is at y = 1190 and it grows downward from there.
    EXPECT_EQ(dialog->getPosition(), stage::Vec2(1290, 1280 - 90));
    EXPECT_EQ(dialog->getAnchorPoint(), stage::Vec2(0.5f, 1.0f));
    EXPECT_EQ(dialog->getLocalZOrder(), 11);
    const stage::Size size = dialog->getContentSize();
    // The background's size (its low-resolution image rounds 443 to whole pixels).
    EXPECT_NEAR(size.width, 443, 1);
    EXPECT_NEAR(size.height, 640, 1);
    // The y axis points up, so a distance from the top is subtracted from the height: with a
    // height of 640, the buy button is at 547 and the x10 button at 428.
    EXPECT_EQ(dialog->getBuyButton()->getPosition(), stage::Vec2(221.5f, size.height - 93));
    const struct {
        int multiplier;
        float fromTop;
    } rows[] = {{10, 212}, {5, 329}, {3, 448}, {2, 566}};
    for (const auto& row : rows) {
        stage::MenuItem* button = dialog->getBoostButton(row.multiplier);
        ASSERT_NE(button, nullptr) << row.multiplier;
        EXPECT_EQ(button->getPosition(), stage::Vec2(221.5f, size.height - row.fromTop)) << row.multiplier;
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_FALSE(dialog->getCancelButton()->isVisible()) << "no booster on";
    // The buttons really sit where a finger finds them on screen: x10 is 212 below the top edge.
    tapOn(dialog->getBoostButton(10));
    // The fixture starts with 5 gems, so the tap ends in the buy callback and the selection
    // callback, which would have set the booster, is not reached.
    EXPECT_EQ(booster, 0) << "5 gems do not buy x10";
    EXPECT_EQ(buys, 1);
}

TEST_F(BoostDialogTest, CancelStandsInTheButtonOfTheBoosterThatIsOn) {
    for (int on : {2, 3, 5, 10}) {
        SCOPED_TRACE(on);
        setBooster(on);
        BoostDialog* dialog = open();
        stage::MenuItem* replaced = dialog->getBoostButton(on);
        EXPECT_FALSE(replaced->isVisible());
        EXPECT_TRUE(dialog->getCancelButton()->isVisible());
        EXPECT_EQ(dialog->getCancelButton()->getPosition(), replaced->getPosition());
        EXPECT_EQ(dialog->getReplaced(), replaced);
        int shown = 0;
        for (int m : {2, 3, 5, 10}) shown += dialog->getBoostButton(m)->isVisible() ? 1 : 0;
        // Four boost buttons exist and the cancel button takes the place of one, so three stay
        // visible whichever booster is on.
        EXPECT_EQ(shown, 3);
        // Taken out at once, without the closing animation, so that the next pass opens its dialog
        // on a scene with no other one in it.
        dialog->removeFromParent();
    }
    // A value that is no booster gives no stand-in.
    BoostDialog* odd = BoostDialog::create(7, nullptr, nullptr, nullptr);
    EXPECT_FALSE(odd->getCancelButton()->isVisible());
    EXPECT_EQ(odd->getReplaced(), nullptr);
}

TEST_F(BoostDialogTest, UnrollsDownwardAndRollsUpBeforeItGoes) {
    BoostDialog* dialog = BoostDialog::create(0, nullptr, nullptr, nullptr);
    dialog->placeIn(scene);
    // Only the height is animated. The checks read zero at the start, something between 0.2 and
    // 0.8 after 0.15 s, and full height after 0.35 s in total.
    EXPECT_FLOAT_EQ(dialog->getScaleY(), 0.0f);
    EXPECT_FLOAT_EQ(dialog->getScaleX(), 1.0f);
    harness.advanceSeconds(0.15f);
    EXPECT_GT(dialog->getScaleY(), 0.2f);
    EXPECT_LT(dialog->getScaleY(), 0.8f);
    harness.advanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(dialog->getScaleY(), 1.0f);

    // The end of the roll-up takes the dialog out of the scene, which drops the scene's reference;
    // this one keeps the pointer valid for the checks below and is given back by release().
    dialog->retain();
    dialog->dismiss();
    dialog->dismiss();  // a second close changes nothing
    harness.advanceSeconds(0.15f);
    EXPECT_TRUE(isOnScreen(dialog));
    EXPECT_GT(dialog->getScaleY(), 0.2f);
    EXPECT_LT(dialog->getScaleY(), 0.8f);
    harness.advanceSeconds(0.2f);
    EXPECT_FALSE(isOnScreen(dialog));
    EXPECT_FLOAT_EQ(dialog->getScaleY(), 0.0f);
    dialog->release();
}

TEST_F(BoostDialogTest, ChoosingX3WhileX5IsOnSwapsTheButtonsAndStaysOpen) {
    setAmounts(1000, 50);
    setBooster(5);
    BoostDialog* dialog = open();
    // Opening the dialog and setting x5 may already have left sounds and log lines, so both
    // records are emptied to count just what the tap causes.
    audio->clearRecords();
    logs->clear();
    tapOn(dialog->getBoostButton(3));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(booster, 3);
    EXPECT_TRUE(badgeShows(3));
    EXPECT_TRUE(logs->contains("set boost:3"));
    EXPECT_TRUE(dialog->getBoostButton(5)->isVisible()) << "x5 is a button again";
    EXPECT_FALSE(dialog->getBoostButton(3)->isVisible());
    EXPECT_TRUE(dialog->getCancelButton()->isVisible());
    EXPECT_EQ(dialog->getCancelButton()->getPosition(), dialog->getBoostButton(3)->getPosition());
    EXPECT_EQ(sounds("sfx/button"), 1);
    // A second is well beyond the 0.35 s a closing dialog needs, so a dismissal started by the tap
    // would have finished by now.
    harness.advanceSeconds(1.0f);
    EXPECT_TRUE(isOnScreen(dialog)) << "the dialog stays open";
    EXPECT_EQ(centre->getGems(), 50) << "choosing charges nothing; the spins do";
}

TEST_F(BoostDialogTest, X10WithNineGemsOpensTheGemStoreAndChangesNothing) {
    setAmounts(1000, 9);
    setBooster(2);
    BoostDialog* dialog = open();
    dialog->retain();
    audio->clearRecords();
    // With 9 gems the x10 tap is turned into a purchase request: buys rises, selects does not, and
    // x2 stays on with the cancel button still in its place.
    tapOn(dialog->getBoostButton(10));
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(booster, 2);
    EXPECT_TRUE(badgeShows(2));
    EXPECT_EQ(sounds("sfx/buyitnow"), 1);
    EXPECT_EQ(sounds("sfx/button"), 1);
    EXPECT_TRUE(dialog->getBoostButton(10)->isVisible());
    EXPECT_EQ(dialog->getReplaced(), dialog->getBoostButton(2));
    harness.advanceSeconds(0.35f);
    EXPECT_FALSE(isOnScreen(dialog));
    EXPECT_EQ(centre->getGems(), 9);
    dialog->release();
}

TEST_F(BoostDialogTest, BuyOpensTheStoreAndCloses) {
    BoostDialog* dialog = open();
    dialog->retain();
    tapOn(dialog->getBuyButton());
    EXPECT_EQ(buys, 1);
    harness.advanceSeconds(0.35f);
    EXPECT_FALSE(isOnScreen(dialog));
    dialog->release();
}

TEST_F(BoostDialogTest, CancelSwitchesTheBoosterOffAndCloses) {
    setAmounts(1000, 50);
    setBooster(10);
    BoostDialog* dialog = open();
    dialog->retain();
    tapOn(dialog->getCancelButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(booster, 0);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(logs->contains("set boost:0"));
    EXPECT_FALSE(dialog->getCancelButton()->isVisible());
    // The x10 button is visible again at once, so the tap that follows is ignored because the
    // dialog is closing and not because its target is hidden.
    EXPECT_TRUE(dialog->getBoostButton(10)->isVisible());
    // The buttons stop answering while it rolls up.
    tapOn(dialog->getBoostButton(10));
    EXPECT_EQ(selects, 0);
    harness.advanceSeconds(0.35f);
    EXPECT_FALSE(isOnScreen(dialog));
    dialog->release();
}

TEST_F(BoostDialogTest, TapOutsideClosesWithoutChanges) {
    setAmounts(1000, 50);
    setBooster(3);
    // Something under the dialog that must not get the touch.
    int underneath = 0;
    // The point (300, 300) lies outside the dialog, which is about 443 wide around x = 1290 and so
    // starts near x = 1068. The button is added to the scene under the dialog, so a touch there
    // reaches it unless the dialog swallows it.
    stage::Sprite* below = Util::cretaeMenuCustom(
        "X5.png", [&](stage::Ref*) { ++underneath; }, 1.0f, nullptr, false);
    below->setPosition(300, 300);
    scene->addChild(below);
    BoostDialog* dialog = open();
    dialog->retain();
    tapOn(below);
    EXPECT_EQ(underneath, 0);
    // The counters only go up, so a sum of zero proves that none of the three callbacks ran.
    EXPECT_EQ(buys + selects + cancels, 0);
    EXPECT_EQ(booster, 3);
    EXPECT_TRUE(badgeShows(3));
    harness.advanceSeconds(0.35f);
    EXPECT_FALSE(isOnScreen(dialog));
    // The same tap now counts, which shows that the first one was aimed correctly and was held
    // back by the dialog.
    tapOn(below);
    EXPECT_EQ(underneath, 1) << "the blocker goes with the dialog";
    dialog->release();
}

}  // namespace
