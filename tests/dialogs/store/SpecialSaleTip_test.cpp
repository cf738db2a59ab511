/*
 * Checks the lobby's small offer banner: its layout, the glitter that plays over its gift box and
 * the taps that open the offer. The glitter is added as extra children of the tip while time runs,
 * so the fixture notes how many children the tip has when it is made and treats later ones as
 * glitter. The animation tests add up simulated time to land inside a chosen frame.
 */
#include "dialogs/store/SpecialSaleTip.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "data/FiniteTimer.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

namespace {

class SpecialSaleTipTest : public StoreFixture {
  protected:
    SpecialSaleTip* make() {
        SpecialSaleTip* tip = SpecialSaleTip::create();
        tip->setPosition(960, 300);
        scene->addChild(tip);
        // Has to be read before any time passes: a glitter already present would be counted as a
        // fixed part and glitters() would miss it.
        fixedChildren = tip->getChildrenCount();
        return tip;
    }
    // The glitter sprites over the gift box, newest last.
    std::vector<stage::Sprite*> glitters(SpecialSaleTip* tip) const {
        std::vector<stage::Sprite*> found;
        const std::vector<stage::Node*>& children = tip->getChildren();
        // Relies on new children being placed after the fixed ones and on each of them being a
        // sprite, because the cast is not checked.
        for (size_t i = fixedChildren; i < children.size(); ++i)
            found.push_back(static_cast<stage::Sprite*>(children[i]));
        return found;
    }
    size_t fixedChildren = 0;
};

TEST_F(SpecialSaleTipTest, IsTheSizeOfItsBarWithTheTitleAboveAndTheBoxAtItsLeft) {
    SpecialSaleTip* tip = make();
    const stage::Size bar = tip->getBar()->getContentSize();
    EXPECT_EQ(tip->getContentSize(), bar);
    EXPECT_EQ(tip->getCountdown()->getPosition(), stage::Vec2(bar.width / 2, bar.height / 2));
    EXPECT_GT(tip->getTitle()->getPositionY(), bar.height);
    EXPECT_EQ(tip->getGiftBox()->getPosition(), stage::Vec2(0, bar.height / 2));
}

TEST_F(SpecialSaleTipTest, AtItsLobbySpotTheGiftBoxIsOnScreenAndClearOfTheCountdown) {
    SpecialSaleTip* tip = make();
    tip->setPosition(221.5f, kFIXED_HEIGHT - 180.5f);  // where the lobby puts it
    // Starts the countdown so that the label holds digits. The length is asserted first, since an
    // empty or shorter text could pass the overlap check without proving anything.
    tip->getCountdown()->consume();
    harness.advanceSeconds(1.5f);
    const stage::Label* digits = tip->getCountdown()->getLabel();
    ASSERT_EQ(digits->getString().size(), 8u) << digits->getString();  // as "05:59:58"
    const stage::Rect box = screenBox(tip->getGiftBox());
    EXPECT_FALSE(box.intersectsRect(screenBox(digits)));
    EXPECT_GE(box.getMinX(), 0) << "on a screen of the layout's width";
}

TEST_F(SpecialSaleTipTest, GiftBoxGlittersTwiceEveryThreeSecondsThenTheGlitterGoes) {
    SpecialSaleTip* tip = make();
    // Counting frames measures when the first glitter appears: 3 s is 180 frames at 60 per second,
    // with about three frames of tolerance. The limit of 400 ends the loop if none ever comes.
    unsigned frames = 0;
    while (glitters(tip).empty() && frames < 400) {
        harness.stepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 3.0f, 0.05f);
    ASSERT_EQ(glitters(tip).size(), 1u);
    stage::Sprite* glitter = glitters(tip)[0];
    EXPECT_EQ(glitter->getPosition(), tip->getGiftBox()->getPosition());
    stage::SpriteFrameCache* cache = stage::SpriteFrameCache::getInstance();
    // First pass: ten frames of 0.06 s at full opacity (0.33 s in shows the sixth).
    harness.advanceSeconds(0.33f);
    // 0.33 s divided by 0.06 s is 5.5, the middle of the sixth frame, so a small timing error does
    // not reach a neighbouring one.
    EXPECT_TRUE(glitter->isFrameDisplayed(cache->getSpriteFrameByName("gbeffect_6.png")));
    EXPECT_EQ(glitter->getOpacity(), 255);
    // Second pass: the same frames while it fades out (0.21 s into it shows the fourth).
    harness.advanceSeconds(0.48f);
    // In total 0.81 s have passed. The first pass took 0.6 s, which leaves 0.21 s, or 3.5 frames,
    // in the second.
    EXPECT_TRUE(glitter->isFrameDisplayed(cache->getSpriteFrameByName("gbeffect_4.png")));
    EXPECT_LT(glitter->getOpacity(), 255);
    harness.advanceSeconds(0.45f);
    // At 1.26 s both passes, 1.2 s together, are over. Another 1.8 s brings the total to 3.06 s,
    // just after the next glitter is due.
    EXPECT_TRUE(glitters(tip).empty()) << "each glitter removes itself";
    harness.advanceSeconds(1.8f);
    EXPECT_EQ(glitters(tip).size(), 1u) << "the next one, three seconds after the first";
}

TEST_F(SpecialSaleTipTest, BarAndGiftBoxOpenTheOfferOnceACallbackIsSet) {
    SpecialSaleTip* tip = make();
    // Tapped before a callback is set, which must simply do nothing.
    tapOn(tip->getBar());
    int opened = 0;
    tip->setMenuCallback([&opened](stage::Ref*) { ++opened; });
    tapOn(tip->getBar());
    tapOn(tip->getGiftBox());
    EXPECT_EQ(opened, 2);
    // Adding 10 instead of 1 tells the outcomes apart: 12 means only the new callback ran, 13
    // would mean both and 3 only the old one.
    tip->setMenuCallback([&opened](stage::Ref*) { opened += 10; });
    tapOn(tip->getGiftBox());
    EXPECT_EQ(opened, 12) << "a new callback replaces the old one";
}

}  // namespace
