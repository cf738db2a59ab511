/*
 * Drives the headless test harness with a small button node and checks simulated presses, frame
 * counting, node lookup and the adjustable clock. A press reaches the button's touch listener, the
 * frames stepped while it is held feed the scheduled hold(), and the release decides whether it
 * was a click. The tests then compare the counters left on the button with the number of frames
 * stepped.
 */
#include "stage/testing/Harness.h"

#include <gtest/gtest.h>

#include "stage/base/Clock.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"

namespace {

using stage::Vec2;

// A button that fires a long press after 1 s of holding (counting frame time) and a click on a
// release that did not long-press; hits are tested against its content box.
class HoldButton : public stage::Node {
  public:
    static HoldButton* create() {
        auto* b = new HoldButton();
        b->init();
        b->autorelease();
        return b;
    }
    bool init() override {
        setContentSize(stage::Size(100.f, 100.f));
        auto* l = stage::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](stage::Touch* t, stage::Event*) {
            Vec2 p = convertTouchToNodeSpace(t);
            // The box is half open: 0 is inside and 100 is outside. Returning false declines the
            // touch, so no end event follows and a tap elsewhere counts nothing.
            if (p.x < 0 || p.y < 0 || p.x >= 100.f || p.y >= 100.f) return false;
            // Both are reset on each press; otherwise an earlier long press would suppress the
            // next click.
            held = 0.f;
            longPressed = false;
            schedule([this](float dt) { hold(dt); }, "hold");
            return true;
        };
        l->onTouchEnded = [this](stage::Touch*, stage::Event*) {
            // Must use the same name as the schedule call, or hold time would keep growing after
            // the release.
            unschedule("hold");
            if (!longPressed) ++clicks;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
        return true;
    }
    void hold(float dt) {
        held += dt;
        // held goes on growing past one second, so the flag is what limits a press to one long
        // press.
        if (!longPressed && held >= 1.f) {
            longPressed = true;
            ++longPresses;
            longPressFrame = stage::Director::getInstance()->getTotalFrames() + 1;  // the frame running now
        }
    }

    float held = 0.f;
    bool longPressed = false;
    int clicks = 0;
    int longPresses = 0;
    unsigned longPressFrame = 0;
};

class HarnessTest : public ::testing::Test {
  protected:
    HarnessTest() {
        auto* scene = stage::Scene::create();
        h.runScene(scene);
        button = HoldButton::create();
        button->setPosition(200.f, 200.f);
        button->setTag(7);
        button->setName("hold");
        scene->addChild(button);
    }
    stage::testing::Harness h;
    HoldButton* button;
};

TEST_F(HarnessTest, ALongPressFiresWhileHeldAndSuppressesTheClick) {
    // 1.2 s at 60 frames a second is 72 held frames, with one more for the press and one for the
    // release, 74 in all.
    h.pressHoldRelease(Vec2(250.f, 250.f), 1.2f);
    EXPECT_EQ(button->longPresses, 1);
    EXPECT_EQ(button->clicks, 0);
    // Down on frame 1, one second of frame time on frame 61, released on frame 74.
    EXPECT_EQ(button->longPressFrame, 61u);
    EXPECT_EQ(h.framesStepped(), 1u + 72u + 1u);
}

TEST_F(HarnessTest, AShortPressIsAClickAndATapOutsideIsNothing) {
    h.pressHoldRelease(Vec2(250.f, 250.f), 0.5f);
    h.tap(Vec2(250.f, 250.f));
    h.tap(Vec2(10.f, 10.f));
    EXPECT_EQ(button->clicks, 2);
    EXPECT_EQ(button->longPresses, 0);
}

TEST_F(HarnessTest, AdvanceSecondsStepsWholeFrames) {
    h.advanceSeconds(0.5f);
    EXPECT_EQ(h.framesStepped(), 30u);
    // A span shorter than one frame still steps a whole one, taking the count from 30 to 31.
    h.advanceSeconds(0.001f);
    EXPECT_EQ(h.framesStepped(), 31u);
    EXPECT_EQ(h.director()->getTotalFrames(), 31u);
}

TEST_F(HarnessTest, FindsNodesByNameTagAndType) {
    auto* dim = stage::LayerColor::create(stage::Color4B(0, 0, 0, 120));
    h.runningScene()->addChild(dim, -1);
    EXPECT_EQ(h.findByName("hold"), button);
    EXPECT_EQ(h.findByTag(7), button);
    EXPECT_EQ(h.findByType<HoldButton>(), button);
    EXPECT_EQ(h.findByType<stage::LayerColor>(), dim);
    // The three are the scene itself, the button and dim: the search includes its root and matches
    // derived types.
    EXPECT_EQ(h.findAllByType<stage::Node>().size(), 3u);
    EXPECT_EQ(h.findByName("missing"), nullptr);
}

TEST_F(HarnessTest, StartsHeadlessAtTheGivenSizeAndDrivesTheRealTimeClock) {
    EXPECT_TRUE(h.director()->isHeadless());
    EXPECT_EQ(h.director()->getWinSize(), stage::Size(1920.f, 1280.f));
    h.setRealTime(1000.0);
    EXPECT_EQ(stage::Clock::now(), 1000.0);
    h.stepFrames(60);
    // Sixty steps of 1/60 s need not add up to exactly 1, hence the tolerance.
    EXPECT_NEAR(stage::Clock::now(), 1001.0, 1e-9);
    h.advanceRealTime(3600.0);
    EXPECT_NEAR(stage::Clock::now(), 4601.0, 1e-9);
}

TEST(HarnessLifetime, TheSystemClockReturnsWhenTheHarnessEnds) {
    {
        stage::testing::Harness h;
        h.setRealTime(5.0);
    }
    // The system clock counts seconds since the epoch, so a leftover fixed time of about 5 would
    // fail here.
    EXPECT_GT(stage::Clock::now(), 1.6e9);
}

}  // namespace
