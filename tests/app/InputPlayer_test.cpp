/*
 * Plays short tap scripts into a bare scene and checks which touches and key presses arrive, in
 * which frame and at which point. SetUp registers listeners that append to seen; play parses a
 * script, steps an InputPlayer and the harness frame by frame, and then copies out whether the
 * script finished and how many events were missed. A test therefore puts its nodes in place first,
 * calls play, and reads the results afterwards.
 */
#include "InputPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerKeyboard.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/Harness.h"

namespace {

struct Seen {
    std::string what;
    // The harness's count of frames stepped at the moment the listener was called; the tests
    // compare these counts to measure delays.
    unsigned frame;
    stage::Vec2 at;
};

// A frame that is wider than the layout area: taps land offset by the area's margin.
class InputPlayerTest : public ::testing::Test {
  protected:
    InputPlayerTest()
        : harness(stage::Size(1280, 640), stage::Size(2560, 1280), stage::ResolutionPolicy::SHOW_ALL) {}

    void SetUp() override {
        harness.runScene(stage::Scene::create());
        stage::EventDispatcher* events = stage::Director::getInstance()->getEventDispatcher();
        auto* touches = stage::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](stage::Touch* t, stage::Event*) {
            seen.push_back({"down", harness.framesStepped(), t->getLocation()});
            // Claims the touch; without that the listener would not be told of its end and no "up"
            // would be recorded.
            return true;
        };
        touches->onTouchEnded = [this](stage::Touch* t, stage::Event*) {
            seen.push_back({"up", harness.framesStepped(), t->getLocation()});
        };
        events->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = stage::EventListenerKeyboard::create();
        // The key code is not looked at: whatever key arrives is recorded as back, which is the
        // one key the scripts here press.
        keys->onKeyPressed = [this](stage::EventKeyboard::KeyCode, stage::Event*) {
            seen.push_back({"back down", harness.framesStepped(), {}});
        };
        keys->onKeyReleased = [this](stage::EventKeyboard::KeyCode, stage::Event*) {
            seen.push_back({"back up", harness.framesStepped(), {}});
        };
        events->addEventListenerWithFixedPriority(keys, 1);
    }

    // Plays the script the way the run does: one step per frame at the frame's time.
    void play(const std::string& text, unsigned frames) {
        TapScript script;
        std::string error;
        // A failed assertion leaves this helper but not the test that called it, which goes on
        // with finished and missed as they were.
        ASSERT_TRUE(TapScript::parse(text, &script, &error)) << error;
        InputPlayer player(script);
        for (unsigned f = 0; f < frames; ++f) {
            // Added before the player's step, so the node can be found in that same frame. The
            // null check matters because showAtFrame is 0 by default and frame 0 is always
            // reached.
            if (f == showAtFrame && toShow) harness.runningScene()->addChild(toShow);
            // The time comes from the frame number and not from a running sum, so no rounding
            // error builds up: frame 30 is exactly 0.5 s. Stepping the player ahead of the harness
            // lets the frame that follows deliver what it sent.
            player.step(f / 60.0);
            harness.stepFrames(1);
        }
        // The player ends with this function, so its results are copied to where the test can read
        // them.
        finished = player.finished();
        missed = player.missed();
    }

    // A sprite named name, 100 x 100 about the design point.
    stage::Sprite* named(const std::string& name, const stage::Vec2& at) {
        // The new sprite is autoreleased: a caller that does not add it to the scene before frames
        // are stepped has to retain it meanwhile.
        stage::Sprite* s = stage::Sprite::create();
        s->setContentSize(stage::Size(100, 100));
        s->setPosition(at);
        s->setName(name);
        return s;
    }

    stage::testing::Harness harness;
    std::vector<Seen> seen;
    bool finished = false;
    unsigned missed = 0;
    stage::Node* toShow = nullptr;  // added to the scene at showAtFrame
    unsigned showAtFrame = 0;
};

TEST_F(InputPlayerTest, ATapOnANamedNodeGoesToTheMiddleOfTheNthOnScreen) {
    stage::Scene* scene = harness.runningScene();
    // It spans x from -350 to -250, wholly left of the screen's edge at 0. With the hidden one
    // skipped as well, the box at 500 is the first and the one at 900 the second.
    scene->addChild(named("box", stage::Vec2(-300, 300)));  // off screen: not counted
    scene->addChild(named("box", stage::Vec2(500, 300)));
    stage::Sprite* hidden = named("box", stage::Vec2(700, 300));
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(named("box", stage::Vec2(900, 300)));
    play("0.1 tap node box 2\n0.2 tap node box\n", 30);
    // Two taps give a down and an up each, so entries 0 and 2 are the downs.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].at, stage::Vec2(900, 300)) << "design points, where the node is: no margin added";
    EXPECT_EQ(seen[2].at, stage::Vec2(500, 300));
    EXPECT_EQ(missed, 0u);
    EXPECT_TRUE(finished);
}

TEST_F(InputPlayerTest, ATapOnANamedNodeWaitsForItAndHoldsTheLaterEventsBack) {
    toShow = named("late", stage::Vec2(600, 600));
    toShow->retain();   // until it is added
    showAtFrame = 120;  // 2 s in
    play("0.5 tap node late\n1 key back\n", 200);
    // Gives back the reference taken above; the scene holds its own by now.
    toShow->release();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].what, "down");
    EXPECT_GE(seen[0].frame, 120u);
    // Either the tap's release or the key may come next; what matters is that neither comes before
    // the node does.
    EXPECT_NE(seen[1].what, "down");
    EXPECT_GE(seen[1].frame, 120u) << "the key, due at 1 s, did not go before the tap it waited for";
    EXPECT_EQ(missed, 0u);
}

TEST_F(InputPlayerTest, ANamedNodeThatNeverComesIsMissedAfterTenSeconds) {
    // 12 s are 720 frames: the wait uses up 600 of them and the rest leave time for the key.
    play("0 tap node nowhere\n1 key back\n", 12 * 60);
    EXPECT_EQ(missed, 1u);
    ASSERT_EQ(seen.size(), 2u) << "the later events play after the wait";
    EXPECT_EQ(seen[0].what, "back down");
    EXPECT_GE(seen[0].frame, 600u);
    // A missed event counts as dealt with, so the script is finished even though missed is 1.
    EXPECT_TRUE(finished);
}

TEST_F(InputPlayerTest, ATapIsDownForOneFrameAtItsLayoutPoint) {
    play("0.5 tap 100 200\n", 40);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].what, "down");
    EXPECT_EQ(seen[1].what, "up");
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);
    // Delivered in the frame after the one whose time reached 0.5 s.
    EXPECT_EQ(seen[0].frame, 30u);
    // (2560 - 1920) / 2 to the right of the layout point.
    EXPECT_FLOAT_EQ(seen[0].at.x, 420.f);
    // The area's margin is sideways only: x goes from 100 to 100 + 320 = 420, while y stays as the
    // script gave it.
    EXPECT_FLOAT_EQ(seen[0].at.y, 200.f);
    EXPECT_TRUE(finished);
}

TEST_F(InputPlayerTest, AHoldStaysDownForItsSecondsAndKeysArePressedAndReleased) {
    // A hold does not keep later events back as a wait for a node does: the key at 0.25 s is
    // pressed and released while the finger is down.
    play("0 hold 10 10 1.0\n0.25 key back\n", 80);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].what, "down");
    EXPECT_EQ(seen[1].what, "back down");
    EXPECT_EQ(seen[2].what, "back up");
    EXPECT_EQ(seen[3].what, "up");
    // 1.0 s at 60 frames a second.
    EXPECT_EQ(seen[3].frame - seen[0].frame, 60u);
    EXPECT_TRUE(finished);
}

TEST_F(InputPlayerTest, EventsAfterTheRunAreLeftUnplayed) {
    // The last of the 20 frames is at 19/60 s, about 0.32 s, far short of the second tap at 5 s.
    play("0 tap 1 1\n5 tap 1 1\n", 20);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(finished);
}

}  // namespace
