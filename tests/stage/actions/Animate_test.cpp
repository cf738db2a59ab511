/*
 * Runs frame animations and flip actions on sprites in a running scene and checks, after a fixed
 * number of stepped frames, which sprite frame, size or flag each sprite ends up with. The fixture
 * cuts four 10 x 10 frames side by side from one 40 x 10 texture, and shown() turns the frame a
 * sprite displays back into its index. A step is 1/60 s and the first step after runAction puts
 * the action at t = 0, so after n steps it stands at (n - 1) / 60 s.
 */
#include "stage/actions/Animate.h"

#include <gtest/gtest.h>

#include "stage/actions/FlipX.h"
#include "stage/actions/FlipY.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Animation.h"
#include "stage/sprites/AnimationCache.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/testing/Harness.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/support/TempDir.h"

namespace stage {
namespace {

class AnimateTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so the harness exists before
    // Scene::create() runs for the next one; keep it first.
    testing::Harness harness{Size(200, 200)};
    Scene* scene = Scene::create();
    Texture2D* texture = nullptr;
    std::vector<SpriteFrame*> frames;
    void SetUp() override {
        harness.runScene(scene);
        // The pixels are all white: the frames differ by their rectangle in the texture, not by
        // colour.
        SDL_Surface* s = fixtures::makeSurface(40, 10, [](int, int) { return 0xFFFFFFFFu; });
        // new leaves the fixture holding a reference of its own, which TearDown gives back with
        // release().
        texture = new Texture2D();
        texture->initWithSurface(s);
        SDL_FreeSurface(s);
        for (int i = 0; i < 4; ++i) {
            frames.push_back(SpriteFrame::createWithTexture(texture, Rect(i * 10.f, 0, 10, 10)));
            frames.back()->retain();  // past the frame's autorelease pool
        }
    }
    void TearDown() override {
        for (SpriteFrame* f : frames) f->release();
        texture->release();
    }
    // Gives -1 when the sprite shows none of the four frames.
    int shown(Sprite* s) const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (s->isFrameDisplayed(frames[i])) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(AnimateTest, FramesChangeAtTheirSplitsAndTheLastStays) {
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);  // 0.4 s
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    // Starts on the last frame, so that seeing frame 0 after one step proves the action changed
    // it.
    Sprite* s = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(s);
    s->runAction(animate);
    harness.stepFrames(1);  // first step: t = 0 shows frame 0
    EXPECT_EQ(shown(s), 0);
    harness.stepFrames(6);  // 0.1 s after the first step
    EXPECT_EQ(shown(s), 1);
    // 19 steps so far: t = 18 / 60 = 0.3 s, where frame 3 begins.
    harness.stepFrames(12);
    EXPECT_EQ(shown(s), 3);
    harness.stepFrames(30);
    EXPECT_EQ(shown(s), 3);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsRestartTheCursorAndTheOriginalFrameComesBack) {
    Animation* animation = Animation::createWithSpriteFrames({frames[0], frames[1]}, 0.1f, 3);
    animation->setRestoreOriginalFrame(true);
    Sprite* s = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(s);
    s->runAction(Animate::create(animation));
    EXPECT_FLOAT_EQ(Animate::create(animation)->getDuration(), 0.6f);
    harness.stepFrames(1);
    EXPECT_EQ(shown(s), 0);
    // 8 steps so far: t = 7 / 60 = 0.117 s, inside the second frame's span of 0.1 to 0.2 s.
    harness.stepFrames(7);
    EXPECT_EQ(shown(s), 1);
    harness.stepFrames(6);  // second loop
    EXPECT_EQ(shown(s), 0);
    // 44 steps so far: t = 43 / 60 = 0.717 s, past the 2 x 0.1 s x 3 loops = 0.6 s.
    harness.stepFrames(30);  // done: the original frame is back
    EXPECT_EQ(shown(s), 3);
}

TEST_F(AnimateTest, ShortFramesAreAllShownInOrderWithinOneStep) {
    struct Recorder : public Sprite {
        static Recorder* make(SpriteFrame* f) {
            auto* r = new Recorder();
            r->initWithSpriteFrame(f);
            r->autorelease();
            return r;
        }
        void setSpriteFrame(SpriteFrame* f) override {
            Sprite::setSpriteFrame(f);
            seen.push_back(f);
        }
        std::vector<SpriteFrame*> seen;
    };
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.001f);  // far shorter than a frame
    Recorder* s = Recorder::make(frames[0]);
    // Drops anything recorded during set-up, so that seen holds just what the action sets.
    s->seen.clear();
    scene->addChild(s);
    s->runAction(Animate::create(animation));
    // The whole animation lasts 4 x 0.001 = 0.004 s, less than one step of 0.0167 s. The first
    // step shows frame 0 at t = 0; the second jumps past the end and must still set frames 1, 2
    // and 3, once each.
    harness.stepFrames(3);
    EXPECT_EQ(s->seen, frames);
}

TEST_F(AnimateTest, FramesFromImageFilesAndTheCache) {
    testsupport::TempDir temp{"anim", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    fixtures::writeSolidPng(dir + "a.png", 6, 6, 0xFF0000FF);
    fixtures::writeSolidPng(dir + "b.png", 8, 4, 0x00FF00FF);
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile(dir + "a.png");
    animation->addSpriteFrameWithFile(dir + "b.png");
    animation->setDelayPerUnit(0.05f);
    AnimationCache::getInstance()->addAnimation(animation, "walk");
    Sprite* s = Sprite::create(dir + "a.png");
    scene->addChild(s);
    s->runAction(Animate::create(AnimationCache::getInstance()->getAnimation("walk")));
    // 9 / 60 = 0.15 s is past the 2 x 0.05 s of the animation, so b.png is the frame that stays.
    harness.stepFrames(10);
    EXPECT_EQ(s->getContentSize(), Size(8, 4));  // a frame change resets the content size
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("run"), nullptr);
    // The cache is shared by the whole process; "walk" would otherwise still be there for later
    // tests.
    AnimationCache::getInstance()->removeAll();
}

TEST_F(AnimateTest, FlipActionsSetTheSpriteFlags) {
    Sprite* s = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(s);
    s->runAction(FlipX::create(true));
    s->runAction(FlipY::create(true));
    harness.stepFrames(1);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_TRUE(s->isFlippedY());
    s->runAction(FlipX::create(true)->reverse());
    harness.stepFrames(1);
    EXPECT_FALSE(s->isFlippedX());
}

}  // namespace
}  // namespace stage
