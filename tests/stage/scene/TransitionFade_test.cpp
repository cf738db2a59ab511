/*
 * Checks a fade from one scene to another: the order in which scenes enter, exit and are cleaned
 * up, the opacity of the colour, the blocking of input and the effect of a further scene change.
 * Logging scenes append their lifecycle events to a shared list that the tests compare as a whole.
 * A requested change is switched in at the end of the next stepped frame, so tests step one frame
 * first and count the fade's own frames after it: 0.5 s takes 30 more.
 */
#include "stage/scene/TransitionFade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerKeyboard.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scheduler.h"
#include "stage/testing/Harness.h"
#include "tests/stage/scene/LoggingScene.h"
#include "tests/stage/scene/TestActions.h"

namespace {

using stagetest::LoggingScene;

// Starts each test with one scene running and a second one ready but not yet entered. The log is
// cleared after the setup, so it holds only what the test itself causes.
class FadeTest : public ::testing::Test {
  protected:
    FadeTest() {
        out = LoggingScene::create("out", &log, true);
        h.runScene(out);
        in = LoggingScene::create("in", &log, true);
        log.clear();
    }
    // Counts touches and key presses that reach the scene.
    void listenOn(stage::Scene* scene) {
        // Listeners on both scenes feed the same two counters, so a zero covers both scenes at
        // once, and a one means that just a single scene heard the input.
        auto* touch = stage::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](stage::Touch*, stage::Event*) {
            ++touches;
            return true;
        };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
        auto* keys = stage::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](stage::EventKeyboard::KeyCode, stage::Event*) { ++keyReleases; };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    }

    // Declared before the harness and therefore destroyed after it, so scenes that are torn down
    // with the harness can still write to it.
    std::vector<std::string> log;
    stage::testing::Harness h;
    LoggingScene* out;
    LoggingScene* in;
    int touches = 0;
    int keyReleases = 0;
};

TEST_F(FadeTest, TheNewSceneEntersAtTheStartAndTakesOverAfterTheDuration) {
    // Lasts 10 s, far longer than the fade, so it is still being updated in every frame the test
    // looks at.
    auto* pulse = stagetest::RecordingAction::create(10.f);
    in->runAction(pulse);
    // Keeps the action's recorded updates readable even if its node lets go of it; the release at
    // the end balances this.
    pulse->retain();
    h.director()->replaceScene(stage::TransitionFade::create(0.5f, in));
    h.stepFrames(1);  // the transition is switched in at the end of this frame
    EXPECT_TRUE(h.runningScene()->isTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"enter in"}));
    // Leaves the fade one update short of its 30, which shows that the takeover does not come a
    // frame early.
    h.stepFrames(29);
    EXPECT_TRUE(h.runningScene()->isTransition());
    EXPECT_EQ(pulse->updates.size(), 29u);  // the new scene's actions run during the fade
    h.stepFrames(1);                        // 30 updates of 1/60 s: 0.5 s
    EXPECT_EQ(h.runningScene(), in);
    EXPECT_EQ(log, (std::vector<std::string>{"enter in", "exit out", "finished in", "cleanup out"}));
    pulse->release();
}

TEST_F(FadeTest, TheColourRisesToFullAtHalfTimeAndClearsAtTheEnd) {
    auto* fade = stage::TransitionFade::create(1.f, in, stage::Color3B::BLACK);
    h.director()->replaceScene(fade);
    h.stepFrames(1);
    std::vector<int> opacity;
    // Samples before stepping, at 0, 15, 30 and 45 of 60 frames. The opacity climbs from 0 to 255
    // over the first 30 frames and falls over the rest, so frames 15 and 45 both read about half,
    // 127. The last step ends the fade, which is why it is not read after the loop.
    for (int f = 0; f < 60; f += 15) {
        opacity.push_back(fade->getFadeOpacity());
        h.stepFrames(15);
    }
    EXPECT_EQ(opacity.front(), 0);
    EXPECT_NEAR(opacity[1], 127, 2);
    EXPECT_NEAR(opacity[2], 255, 1);
    EXPECT_NEAR(opacity[3], 127, 2);
    EXPECT_EQ(h.runningScene(), in);
}

TEST_F(FadeTest, TouchesAndKeysAreIgnoredWhileTheFadeRuns) {
    listenOn(out);
    listenOn(in);
    h.director()->replaceScene(stage::TransitionFade::create(0.5f, in));
    h.stepFrames(1);
    h.tap(stage::Vec2(10.f, 10.f));
    h.tapBack();
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keyReleases, 0);
    h.stepFrames(30);
    ASSERT_EQ(h.runningScene(), in);
    h.tap(stage::Vec2(10.f, 10.f));
    h.tapBack();
    // The outgoing scene's listeners are still registered by the test, so exactly one shows that
    // only the new scene hears the input.
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keyReleases, 1);
}

TEST_F(FadeTest, APushedFadeKeepsTheSceneBelowForThePop) {
    h.director()->pushScene(stage::TransitionFade::create(0.5f, in));
    // One frame switches the fade in, 30 run it and one is to spare.
    h.stepFrames(32);
    EXPECT_EQ(h.runningScene(), in);
    // Unlike after a replace, "cleanup out" is absent: the scene below has exited but stays on the
    // stack. The stack size of 2 stands for the two scenes, with no entry left for the fade.
    EXPECT_EQ(log, (std::vector<std::string>{"enter in", "exit out", "finished in"}));
    EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
    h.director()->popScene();
    h.stepFrames(1);
    EXPECT_EQ(h.runningScene(), out);
}

TEST_F(FadeTest, ASceneChangeDuringTheFadeEndsBothScenesOfTheFadeCleanly) {
    long before = stage::Ref::liveObjectCount();
    // Both scenes are asked about after the change has dropped them, so the test holds its own
    // references until then. Retaining creates no object and leaves the live count as it was.
    in->retain();
    out->retain();
    h.director()->replaceScene(stage::TransitionFade::create(0.5f, in));
    // One frame to switch in and nine of the fade's 30, so the change arrives in the middle.
    h.stepFrames(10);
    auto* other = LoggingScene::create("other", &log, true);
    h.director()->replaceScene(other);
    h.stepFrames(1);
    EXPECT_EQ(h.runningScene(), other);
    EXPECT_FALSE(in->isRunning());
    EXPECT_FALSE(out->isRunning());
    // Both scenes exit and are cleaned up before the replacement enters, and "finished in" never
    // appears because the fade did not reach its end.
    EXPECT_EQ(log, (std::vector<std::string>{"enter in", "exit out", "exit in", "cleanup out", "cleanup in",
                                             "enter other", "finished other"}));
    // A fade that is cut short must still give input back, or the next scene would receive none.
    EXPECT_TRUE(h.director()->getEventDispatcher()->isInputEnabled());
    in->release();
    out->release();
    h.stepFrames(1);
    // out and in are gone; other took out's place.
    EXPECT_EQ(stage::Ref::liveObjectCount(), before - 1);
}

// The second change of scene wins over the fade that runs, whenever it is asked for; every scene that
// entered exits and is cleaned up exactly once, and none is freed while still marked running.
TEST(FadeChanges, TheLastSceneAskedForWinsOverARunningFade) {
    enum class Ask { SecondFadeMidway, ReplaceInTheEndFrameBeforeTheFade, ReplaceInTheEndFrameAfterTheFade };
    for (Ask ask : {Ask::SecondFadeMidway, Ask::ReplaceInTheEndFrameBeforeTheFade,
                    Ask::ReplaceInTheEndFrameAfterTheFade}) {
        SCOPED_TRACE(static_cast<int>(ask));
        // Lives outside the harness's block so that it also collects what the scenes log while the
        // harness is destroyed; the checks after the block depend on that.
        std::vector<std::string> trail;
        {
            stage::testing::Harness run;
            auto* first = LoggingScene::create("first", &trail);
            run.runScene(first);
            auto* fading = LoggingScene::create("fading", &trail);
            auto* last = LoggingScene::create("last", &trail);
            last->retain();  // asked for frames later
            run.director()->replaceScene(stage::TransitionFade::create(0.5f, fading));
            run.stepFrames(1);  // the fade is in; its update runs on frames 2..31 and ends on 31
            unsigned frame = 1;
            int before = 0, after = 0;
            // Acts only in the one frame it is given, so the callbacks can call it every frame.
            // The second fade, asked for in frame 10, is well over before the 90 steps end.
            auto askFor = [&, last](unsigned when, bool fade) {
                if (frame != when) return;
                stage::Scene* target =
                    fade ? static_cast<stage::Scene*>(stage::TransitionFade::create(0.5f, last)) : last;
                run.director()->replaceScene(target);
            };
            stage::Scheduler* scheduler = run.director()->getScheduler();
            // The priorities -1 and 1 place these callbacks on either side of the fade's own
            // update. This one advances the frame number, so the later one already sees the
            // current frame.
            scheduler->scheduleUpdate(
                [&](float) {
                    ++frame;
                    if (ask == Ask::SecondFadeMidway) askFor(10, true);
                    if (ask == Ask::ReplaceInTheEndFrameBeforeTheFade) askFor(31, false);
                },
                &before, -1, false);
            scheduler->scheduleUpdate(
                [&](float) {
                    if (ask == Ask::ReplaceInTheEndFrameAfterTheFade) askFor(31, false);
                },
                &after, 1, false);
            run.stepFrames(90);
            last->release();
            EXPECT_EQ(run.runningScene(), last);  // the other two are freed by now, not running (see below)
            // The targets are locals of this block and would disappear before the harness does.
            scheduler->unscheduleAllForTarget(&before);
            scheduler->unscheduleAllForTarget(&after);
        }
        for (const char* name : {"first", "fading"})
            for (const char* what : {"enter ", "exit ", "cleanup "})
                EXPECT_EQ(std::count(trail.begin(), trail.end(), what + std::string(name)), 1)
                    << what << name;
        // The last scene is still running when the stepping ends, so only its entering is counted.
        EXPECT_EQ(std::count(trail.begin(), trail.end(), "enter last"), 1);
        for (const std::string& line : trail)
            EXPECT_EQ(line.find("freed running"), std::string::npos) << line;
    }
}

}  // namespace
