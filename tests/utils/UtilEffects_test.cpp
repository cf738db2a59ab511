/*
 * The tests run Util's wave, tips, delay and flip actions, and its animated sprites, on a headless
 * scene and compare scale, position, parent, shown frame and call counts with values worked out
 * for chosen moments. An action or sprite is put on the scene first, one frame is stepped to start
 * it, and time is then advanced in parts that add up. Sample moments lie away from the instants at
 * which a picture or a phase changes, or carry a tolerance for the movement of about a frame. The
 * sprite tests add a small texture and three named frames, which they take out of the shared cache
 * again.
 */
#include <algorithm>
#include <cmath>

#include "stage/actions/RepeatForever.h"
#include "stage/actions/Sequence.h"
#include "stage/render/Texture2D.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/utils/UtilFixture.h"
#include "utils/Util.h"

namespace {

using stage::Node;
using stage::Sprite;
using stage::Vec2;

class UtilEffects : public UtilFixture {
  protected:
    // The position (300, 300) is the base the movement tests count from, such as 295 for half of a
    // move by -10. The scene holds the node, so a test can use it until it is removed.
    Node* node() {
        Node* n = Node::create();
        n->setPosition(300, 300);
        scene->addChild(n);
        return n;
    }
    // Steps the first frame of a newly run action (which does not advance its time), then `seconds`.
    void startThenAdvance(float seconds) {
        harness.stepFrames(1);
        harness.advanceSeconds(seconds);
    }
};

TEST_F(UtilEffects, WaveStretchesOneWayThenTheOtherWithTheLaterScaleOfEachHalfWinning) {
    // The first half takes Y to 1 + 0.2 while X rests at 1; the second takes X to 1 + 0.1 and Y
    // back to 1. A quarter of the way in, Y is therefore 1.1, and at three quarters X is 1.05.
    stage::Sequence* wave = Util::wave(0.1f, 0.2f, 1.0f);
    EXPECT_FLOAT_EQ(wave->getDuration(), 1.0f);
    Node* n = node();
    n->runAction(wave);
    startThenAdvance(0.25f);
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(n->getScaleY(), 1.1f, 1e-3f);
    harness.advanceSeconds(0.25f);
    EXPECT_NEAR(n->getScaleY(), 1.2f, 1e-2f);
    harness.advanceSeconds(0.25f);
    EXPECT_NEAR(n->getScaleX(), 1.05f, 1e-3f);
    EXPECT_NEAR(n->getScaleY(), 1.1f, 1e-3f);
    // The steps add up to 1.05 s, past the wave's 1 s, so the end values are set exactly and the
    // action is gone.
    harness.advanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(UtilEffects, WaveForEverWaitsBetweenWavesAndNeverEnds) {
    Node* n = node();
    n->runAction(Util::waveForEver(0.2f, 0.05f, 0.05f));  // the usual half-second wave
    startThenAdvance(0.6f);                               // in the pause after the first wave
    EXPECT_NEAR(n->getScaleX(), 1.05f, 1e-4f);
    EXPECT_NEAR(n->getScaleY(), 1.0f, 1e-4f);
    // The time is now 0.825 s: a wave of 0.5 s, a pause of 0.2 s, then 0.125 s of the second
    // wave's first half of 0.25 s. X is on its way back from 1.05 to 1 and Y on its way up to
    // 1.05, so both pass 1.025.
    harness.advanceSeconds(0.225f);  // halfway through the second wave's first half
    EXPECT_NEAR(n->getScaleX(), 1.025f, 2e-3f);
    EXPECT_NEAR(n->getScaleY(), 1.025f, 2e-3f);
    harness.advanceSeconds(60.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(UtilEffects, TipsGoThereAndBackForever) {
    Node* n = node();
    n->runAction(Util::tipsForEver(0, -10, 0.5f));
    startThenAdvance(0.25f);
    EXPECT_NEAR(n->getPositionY(), 295.f, 0.1f);
    // The move covers 20 units a second, a third of a unit in a frame of 1/60 s, so the tolerance
    // of 0.4 allows for one frame at the turning points.
    harness.advanceSeconds(0.25f);
    EXPECT_NEAR(n->getPositionY(), 290.f, 0.4f);
    harness.advanceSeconds(0.5f);
    EXPECT_NEAR(n->getPositionY(), 300.f, 0.4f);
    // The total is 11.25 s: eleven rounds of 1 s and a quarter second into the twelfth, which
    // gives 295 again. An error left over by each round would add up and show here.
    harness.advanceSeconds(10.25f);
    EXPECT_NEAR(n->getPositionY(), 295.f, 0.4f) << "no drift over many rounds";
    EXPECT_FLOAT_EQ(n->getPositionX(), 300.f);
}

TEST_F(UtilEffects, DelayedCallFiresOnceWhenItsDelayHasPassed) {
    struct Case {
        float delay;
        unsigned framesBefore;  // frames stepped before the one on which it fires
    };
    // The first frame starts the delay without counting; 0.21 s then takes 13 more frames.
    const Case cases[] = {{0.21f, 13}, {0.54f, 33}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        int calls = 0;
        Node* n = node();
        n->runAction(Util::createDelayFunc(c.delay, [&calls] { ++calls; }));
        // For 0.21 s the 13 frames are one that starts the delay and 12 that count, 0.2 s in all,
        // so the call comes on the next one. A zero delay steps no frames here and must fire on
        // its first.
        harness.stepFrames(c.framesBefore);
        EXPECT_EQ(calls, 0);
        harness.stepFrames(1);
        EXPECT_EQ(calls, 1);
        harness.stepFrames(60);
        EXPECT_EQ(calls, 1);
        // The action's function refers to this round's counter, so the node leaves the scene
        // before the counter goes out of scope.
        n->removeFromParent();
    }
}

TEST_F(UtilEffects, FlipTurnsOnceInASecondThenRestsThreeSeconds) {
    for (bool forever : {false, true}) {
        SCOPED_TRACE(forever);
        Node* n = node();
        n->runAction(Util::flip(forever));
        startThenAdvance(0.25f);
        EXPECT_NEAR(n->getScaleX(), 0.f, 0.02f) << "edge-on after a quarter turn";
        harness.advanceSeconds(0.25f);
        EXPECT_NEAR(n->getScaleX(), -1.f, 0.02f) << "the back after half a turn";
        harness.advanceSeconds(2.f);
        EXPECT_NEAR(n->getScaleX(), 1.f, 1e-3f);
        EXPECT_FLOAT_EQ(n->getScaleY(), 1.f);
        // The total is 4.25 s, and a cycle is 1 s of turning and 3 s of rest. The endless flip is
        // edge-on again, while the single one has ended face on.
        harness.advanceSeconds(1.75f);  // 0.25 s into a second turn
        if (forever) {
            EXPECT_NEAR(n->getScaleX(), 0.f, 0.02f);
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        } else {
            EXPECT_NEAR(n->getScaleX(), 1.f, 1e-3f);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        }
        n->removeFromParent();
    }
}

TEST_F(UtilEffects, AFacingFlipTurnsInASecondWithoutShowingTheMirroredBack) {
    stage::Node* n = stage::Node::create();
    scene->addChild(n);
    n->runAction(Util::flipFacing(true));
    float lowest = 1.f;
    bool edgeOn = false;
    // The first of the 60 frames only starts the action, so 59 count and the loop watches nearly
    // the whole turn. The later samples run one frame behind as well: the last is at about 4.23 s,
    // hence its wide tolerance of 0.15.
    for (int frame = 0; frame < 60; ++frame) {
        harness.stepFrames(1);
        lowest = std::min(lowest, n->getScaleX());
        edgeOn = edgeOn || std::fabs(n->getScaleX()) < 0.05f;
    }
    EXPECT_GE(lowest, -1e-3f) << "never mirrored";
    EXPECT_TRUE(edgeOn) << "it does turn";
    harness.advanceSeconds(1.f);
    EXPECT_NEAR(n->getScaleX(), 1.f, 1e-3f) << "face on during the pause";
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.f);
    harness.advanceSeconds(2.25f);  // a quarter into the second turn
    EXPECT_NEAR(n->getScaleX(), 0.f, 0.15f) << "near edge-on again: it repeats every 4 s";
}

class AnimatedSprite : public UtilEffects {
  protected:
    void SetUp() override {
        UtilEffects::SetUp();
        SDL_Surface* s = stage::fixtures::makeSurface(30, 10, [](int, int) { return 0xFFFFFFFFu; });
        texture = new stage::Texture2D();
        texture->initWithSurface(s);
        SDL_FreeSurface(s);
        for (int i = 0; i < 3; ++i) {
            frames.push_back(
                stage::SpriteFrame::createWithTexture(texture, stage::Rect(i * 10.f, 0, 10, 10)));
            names.push_back("fx" + std::to_string(i + 1) + ".png");
            stage::SpriteFrameCache::getInstance()->addSpriteFrame(frames.back(), names.back());
        }
    }
    void TearDown() override {
        // The cache is shared between tests, so the names are taken out before the texture's
        // reference is given up and the base fixture closes down.
        for (const std::string& name : names)
            stage::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
        texture->release();
        UtilEffects::TearDown();
    }
    // Gives the index of the frame on show, or -1 when the sprite shows none of the three.
    int shown(Sprite* s) const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (s->isFrameDisplayed(frames[i])) return static_cast<int>(i);
        return -1;
    }
    stage::Texture2D* texture = nullptr;
    std::vector<stage::SpriteFrame*> frames;
    std::vector<std::string> names;
};

TEST_F(AnimatedSprite, FramesPlayOnceAndTheSpriteLeavesNothingBehind) {
    Sprite* s = Util::createSpriteWithAnimation(names, true, 0.1f, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(shown(s), 0) << "shows the first name at once";
    scene->addChild(s);
    s->retain();  // to look at it after it removed itself
    startThenAdvance(0.15f);
    EXPECT_EQ(shown(s), 1);
    harness.advanceSeconds(0.1f);
    EXPECT_EQ(shown(s), 2);
    EXPECT_EQ(s->getParent(), scene);
    // At 0.35 s the three frames of 0.1 s are over, so the sprite has taken itself off the scene;
    // the extra reference keeps the pointer usable until the release below.
    harness.advanceSeconds(0.1f);
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    s->release();
}

TEST_F(AnimatedSprite, LoopingFramesComeRoundAgain) {
    Sprite* s = Util::createSpriteWithAnimation(names, true, 0.1f, true);
    scene->addChild(s);
    startThenAdvance(0.35f);  // the second pass begins
    EXPECT_EQ(shown(s), 0);
    harness.advanceSeconds(0.1f);
    EXPECT_EQ(shown(s), 1);
    harness.advanceSeconds(30.f);
    EXPECT_EQ(s->getParent(), scene);
}

TEST_F(AnimatedSprite, ImageFilesAreShownOneAfterAnotherWithTheirOwnSizes) {
    testsupport::TempDir temp{"util-anim", testsupport::TempDir::Writable::No};
    const std::string dir = temp.folder();
    ASSERT_TRUE(stage::fixtures::writeSolidPng(dir + "a.png", 6, 6, 0xFF0000FF));
    ASSERT_TRUE(stage::fixtures::writeSolidPng(dir + "b.png", 8, 4, 0x00FF00FF));
    // With false as the second argument the names are image files, not frames in the cache. The
    // pictures differ in size, so the content size tells which is on show: 6 wide at 0.1 s, 8 by 4
    // at 0.3 s.
    Sprite* s = Util::createSpriteWithAnimation({dir + "a.png", dir + "b.png"}, false, 0.2f, false);
    scene->addChild(s);
    s->retain();
    EXPECT_EQ(s->getContentSize().width, 6.f);
    startThenAdvance(0.1f);
    EXPECT_EQ(s->getContentSize().width, 6.f);
    harness.advanceSeconds(0.2f);
    EXPECT_EQ(s->getContentSize().width, 8.f);
    EXPECT_EQ(s->getContentSize().height, 4.f);
    harness.advanceSeconds(0.2f);
    EXPECT_EQ(s->getParent(), nullptr) << "gone after one pass of 2 x 0.2 s";
    s->release();
}

TEST_F(AnimatedSprite, NoNamesGiveAnEmptySpriteAndALogLine) {
    Sprite* s = Util::createSpriteWithAnimation({}, true, 0.1f, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(logs->contains("animated sprite without images"));
}

}  // namespace
