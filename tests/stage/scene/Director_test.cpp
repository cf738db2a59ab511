/*
 * Drives the director through a test harness and checks how it maps the design onto the frame,
 * changes scenes, orders the work of a frame, skips unchanged draws and slows down when idle.
 * Scene changes are mostly requested between frames and take effect when the harness steps one, so
 * the number of frames stepped is part of what a test asserts. Logging scenes, recording actions
 * and a logging renderer report into vectors owned by the test, which must outlive the harness
 * that still refers to them.
 */
#include "stage/scene/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stage/actions/MoveBy.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/RotateBy.h"
#include "stage/base/AutoreleasePool.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/render/Renderer.h"
#include "stage/scene/ActionManager.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Scheduler.h"
#include "stage/testing/Harness.h"
#include "tests/stage/scene/LoggingScene.h"
#include "tests/stage/scene/TestActions.h"

#include "tests/support/ErrorLines.h"

namespace {

using stagetest::LoggingScene;

using stage::ResolutionPolicy;
using stage::Size;
using stage::Vec2;

// One resolution policy with the results expected for it. The viewport is in frame pixels, while
// the design and visible values are in design points.
struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    // The design size after the policy has been applied, which can differ from the one asked for:
    // the fixed-height case widens 960 to 1138 and the fixed-width case lowers 640 to 540.
    Size design;
    stage::Rect viewport;
    Vec2 visibleOrigin;
    Size visibleSize;
};

class DesignResolution : public ::testing::TestWithParam<PolicyCase> {};

// Design 960×640 on a 1280×720 frame.
TEST_P(DesignResolution, FitsTheDesignIntoTheFrameAsThePolicySays) {
    const PolicyCase& c = GetParam();
    stage::testing::Harness h(Size(1280.f, 720.f), Size(960.f, 640.f), c.policy);
    stage::Director* d = h.director();
    EXPECT_NEAR(d->getScaleX(), c.scaleX, 1e-3f);
    EXPECT_NEAR(d->getScaleY(), c.scaleY, 1e-3f);
    // Compared exactly, unlike the scales, because the adjusted design size comes out in whole
    // points.
    EXPECT_EQ(d->getWinSize(), c.design);
    stage::Rect vp = d->getViewport();
    EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 0.01f);
    EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 0.01f);
    EXPECT_NEAR(vp.size.width, c.viewport.size.width, 0.01f);
    EXPECT_NEAR(vp.size.height, c.viewport.size.height, 0.01f);
    EXPECT_TRUE(d->getVisibleOrigin().fuzzyEquals(c.visibleOrigin, 0.01f));
    EXPECT_NEAR(d->getVisibleSize().width, c.visibleSize.width, 0.01f);
    EXPECT_NEAR(d->getVisibleSize().height, c.visibleSize.height, 0.01f);
}

// The frame is 1280/960 = 1.3333 times as wide as the design and 720/640 = 1.125 times as high.
// SHOW_ALL takes the smaller scale: 960 × 1.125 = 1080, so 200 pixels remain, 100 on either side.
// NO_BORDER takes the larger: 640 × 1.3333 = 853.33, which overshoots by 133.33, half of it below,
// and 66.67 / 1.3333 hides 50 points there. FIXED_HEIGHT needs 1280 / 1.125 = 1137.8 points,
// rounded up to 1138; that is 1280.25 pixels, hence the start at -0.125.
INSTANTIATE_TEST_SUITE_P(
    Policies, DesignResolution,
    ::testing::Values(PolicyCase{"ExactFit", ResolutionPolicy::EXACT_FIT, 1.3333f, 1.125f, Size(960, 640),
                                 stage::Rect(0, 0, 1280, 720), Vec2(0, 0), Size(960, 640)},
                      PolicyCase{"ShowAll", ResolutionPolicy::SHOW_ALL, 1.125f, 1.125f, Size(960, 640),
                                 stage::Rect(100, 0, 1080, 720), Vec2(0, 0), Size(960, 640)},
                      PolicyCase{"NoBorder", ResolutionPolicy::NO_BORDER, 1.3333f, 1.3333f, Size(960, 640),
                                 stage::Rect(0, -66.67f, 1280, 853.33f), Vec2(0, 50), Size(960, 540)},
                      PolicyCase{"FixedHeight", ResolutionPolicy::FIXED_HEIGHT, 1.125f, 1.125f,
                                 Size(1138, 640), stage::Rect(-0.125f, 0, 1280.25f, 720), Vec2(0, 0),
                                 Size(1138, 640)},
                      PolicyCase{"FixedWidth", ResolutionPolicy::FIXED_WIDTH, 1.3333f, 1.3333f,
                                 Size(960, 540), stage::Rect(0, 0, 1280, 720), Vec2(0, 0), Size(960, 540)}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

TEST(DirectorCoordinates, FramePixelsMapToDesignPointsAndBack) {
    stage::testing::Harness h(Size(1280.f, 720.f), Size(960.f, 640.f), ResolutionPolicy::SHOW_ALL);
    stage::Director* d = h.director();
    // SHOW_ALL scales by 1.125 and leaves a 100-pixel bar on the left, so x is (640 - 100) / 1.125
    // = 480 and y is 360 / 1.125 = 320.
    EXPECT_TRUE(d->convertToGL(Vec2(640.f, 360.f)).fuzzyEquals(Vec2(480.f, 320.f), 1e-3f));
    // Frame y grows downwards and design y upwards, so the frame's bottom edge, 720, becomes 0.
    EXPECT_TRUE(d->convertToGL(Vec2(100.f, 720.f)).fuzzyEquals(Vec2(0.f, 0.f), 1e-3f));  // bottom-left
    Vec2 p(123.f, 456.f);
    // An off-centre point with different coordinates, so that a missed flip or a lost bar offset
    // would show in the round trip.
    EXPECT_TRUE(d->convertToGL(d->convertToUI(p)).fuzzyEquals(p, 1e-3f));
    EXPECT_EQ(d->getFrameSize(), Size(1280.f, 720.f));
}

TEST(DirectorSettings, ContentScaleAndIntervalRefuseNonsenseAndResetRestoresDefaults) {
    // The two error lines are announced before the refused calls that produce them.
    testsupport::expectErrorLine("content scale factor");
    testsupport::expectErrorLine("animation interval");
    stage::testing::Harness h;
    stage::Director* d = h.director();
    d->setContentScaleFactor(0.5f);
    d->setContentScaleFactor(0.f);
    // The zero was refused and the earlier valid 0.5 kept; a refused value does not fall back to
    // the default of 1.
    EXPECT_EQ(d->getContentScaleFactor(), 0.5f);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    d->setAnimationInterval(-1.0);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    d->reset();
    EXPECT_EQ(d->getContentScaleFactor(), 1.f);
    EXPECT_FALSE(d->isHeadless());
}

// ---- scene changes ------------------------------------------------------------------------------

class SceneChanges : public ::testing::Test {
  protected:
    // Declared before the harness, so it is destroyed after it: scenes freed with the harness may
    // still write their exit and clean-up lines through the raw pointer they hold.
    std::vector<std::string> log;
    stage::testing::Harness h;
};

TEST_F(SceneChanges, TheFirstSceneEntersAtOnceAndAReplacedSceneExitsAndIsCleanedUp) {
    auto* a = LoggingScene::create("a", &log);
    h.director()->runWithScene(a);
    // The first scene enters inside runWithScene, with no frame stepped; there is no running scene
    // that has to finish its frame first.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a"}));
    EXPECT_EQ(h.runningScene(), a);
    auto* b = LoggingScene::create("b", &log);
    h.director()->replaceScene(b);
    EXPECT_EQ(h.runningScene(), a);  // takes effect within the frame
    h.stepFrames(1);
    // The old scene is fully exited and cleaned up before the new one enters, so the two are never
    // active together.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "cleanup a", "enter b"}));
    EXPECT_EQ(h.runningScene(), b);
    EXPECT_EQ(h.director()->getSceneStackSize(), 1u);
}

TEST_F(SceneChanges, APushedOverScenePausesAndResumesAfterThePopWhileThePoppedOneIsCleanedUp) {
    auto* game = LoggingScene::create("game", &log);
    h.runScene(game);
    // At 100 seconds the action can't end by itself during the test, so a change in its update
    // count comes from pausing or resuming.
    auto* pulse = stagetest::RecordingAction::create(100.f);
    game->runAction(pulse);
    // Keeps the action readable whatever the scene does with its own reference; the release at the
    // end balances it.
    pulse->retain();
    h.stepFrames(2);
    auto* bonus = LoggingScene::create("bonus", &log);
    h.director()->pushScene(bonus);
    h.stepFrames(3);
    // Two updates come from the frames before the push. The third comes from the next frame, which
    // steps actions before it changes the scene; the two frames after that add none.
    EXPECT_EQ(pulse->updates.size(), 3u);  // paused after its frame-3 step
    EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
    h.director()->popScene();
    h.stepFrames(2);
    // There is no "cleanup game": a scene that is pushed over exits but keeps its actions and
    // schedules, whereas the popped one is cleaned up.
    EXPECT_EQ(log, (std::vector<std::string>{"enter game", "exit game", "enter bonus", "exit bonus",
                                             "cleanup bonus", "enter game"}));
    // The first frame after the pop brings the scene back after actions have been stepped, so the
    // second frame gives the one extra update.
    EXPECT_EQ(pulse->updates.size(), 4u);  // resumed in the frame after the pop
    EXPECT_EQ(pulse->stops, 0);
    pulse->release();
}

TEST_F(SceneChanges, APushAndAPopInOneFrameLeaveTheRunningSceneAlone) {
    auto* game = LoggingScene::create("game", &log);
    h.runScene(game);
    int ticks = 0;
    game->schedule([&](float) { ++ticks; }, "tick");
    h.director()->pushScene(LoggingScene::create("bonus", &log));
    h.director()->popScene();
    h.stepFrames(2);
    // The bonus scene never becomes the running one, so it logs nothing, and the game scene sees
    // neither an exit nor a second enter.
    EXPECT_EQ(log, (std::vector<std::string>{"enter game"}));
    // One tick for each of the two frames: the game scene was not paused even briefly.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(h.director()->getSceneStackSize(), 1u);
}

TEST_F(SceneChanges, APushThenAReplaceInOneFrameKeepsTheSceneUnderneathForThePop) {
    auto* game = LoggingScene::create("game", &log);
    h.runScene(game);
    int ticks = 0;
    game->schedule([&](float) { ++ticks; }, "tick");
    h.director()->pushScene(LoggingScene::create("bonus", &log));
    // The replacement acts on the top of the stack as already requested, which is the bonus scene,
    // and not on the scene still running.
    h.director()->replaceScene(LoggingScene::create("shop", &log));
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter game", "exit game", "enter shop"}));
    // The game scene lies beneath the shop scene, while the bonus scene was swapped out before it
    // ever entered.
    EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
    h.director()->popScene();
    h.stepFrames(2);
    EXPECT_EQ(h.runningScene(), game);
    // One tick falls in the frame that brought in the shop and one in the second frame after the
    // pop; the first of those two frames only restores the scene.
    EXPECT_EQ(ticks, 2);  // its schedules survived and resumed
    EXPECT_EQ(log.back(), "enter game");
}

TEST_F(SceneChanges, PoppingTheLastSceneEndsTheApplication) {
    h.runScene(LoggingScene::create("only", &log));
    h.director()->popScene();
    // No frame is stepped: popping a stack of one marks the end at once.
    EXPECT_TRUE(h.director()->isEnding());
}

TEST_F(SceneChanges, ResetFreesRunningPushedAndPendingScenesWithTheirWork) {
    // Taken before the scenes are made, so that an object which outlives the reset raises the
    // later count.
    long before = stage::Ref::liveObjectCount();
    auto* base = LoggingScene::create("base", &log);
    h.runScene(base);
    base->runAction(stagetest::RecordingAction::create(100.f));
    h.director()->pushScene(LoggingScene::create("top", &log));
    h.stepFrames(1);
    // By now the top scene is running over the base scene. The reset thus meets a schedule on the
    // running scene and an action on the paused one.
    h.runningScene()->schedule([](float) {}, 1.f, "k");
    // Replaced without a step, so this scene is still waiting to enter. It was also made after the
    // last frame, so the autorelease pool's reference to it has to go as well.
    h.director()->replaceScene(LoggingScene::create("pending", &log));
    h.director()->reset();
    EXPECT_EQ(stage::Ref::liveObjectCount(), before);
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);
    EXPECT_EQ(h.director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// ---- the frame ---------------------------------------------------------------------------------

class OrderRenderer : public stage::Renderer {
  public:
    // Borrows the log, which has to outlive the renderer.
    explicit OrderRenderer(std::vector<std::string>* log) : _log(log) {}
    // Marks the place of drawing among the other entries: it is written when a frame's drawing
    // begins.
    void beginFrame(const stage::Color4B&) override { _log->push_back("draw"); }
    void endFrame() override {}

  private:
    std::vector<std::string>* _log;
};

TEST(DirectorFrame, RunsInputSchedulerQueueDrawThenDrainsThePool) {
    std::vector<std::string> log;
    // The log, the renderer and the harness are declared in this order so that the harness is
    // destroyed first, while the renderer given to its director still exists.
    OrderRenderer renderer(&log);
    stage::testing::Harness h;
    h.director()->setRenderer(&renderer);
    auto* scene = stage::Scene::create();
    scene->setContentSize(Size(100.f, 100.f));
    h.runScene(scene);
    auto* listener = stage::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](stage::Touch*, stage::Event*) {
        log.push_back("input");
        return true;
    };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    scene->runAction(stagetest::RecordingAction::create(1.f, [&](float) { log.push_back("action"); }));
    scene->schedule([&](float) { log.push_back("keyed"); }, "k");
    stage::MainThreadQueue::getInstance().post([&] { log.push_back("queue"); });
    h.touchDown(Vec2(1.f, 1.f));
    // Left without an owner besides the autorelease pool, so the empty pool after the frame shows
    // that the drain happened.
    auto* floating = stage::Scene::create();
    EXPECT_TRUE(stage::AutoreleasePool::getInstance().contains(floating));
    h.stepFrames(1);
    // One frame yields one entry of each kind, so the vector is the order of the phases. Tasks
    // posted to the queue run after actions and callbacks but before drawing, so their changes are
    // visible in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "action", "keyed", "queue", "draw"}));
    EXPECT_EQ(stage::AutoreleasePool::getInstance().size(), 0u);
    // Exactly the one frame stepped above: starting the scene did not run one.
    EXPECT_EQ(h.director()->getTotalFrames(), 1u);
}

// A still screen is drawn once; whatever may change it brings the next draw back.
TEST(DirectorFrame, SkippingUnchangedFramesDrawsOnlyWhenSomethingRanOrChanged) {
    std::vector<std::string> log;
    OrderRenderer renderer(&log);
    stage::testing::Harness h;
    h.director()->setRenderer(&renderer);
    auto* scene = stage::Scene::create();
    stage::Node* node = stage::Node::create();
    scene->addChild(node);
    h.runScene(scene);
    auto* listener = stage::EventListenerTouchOneByOne::create();
    // Declines the touch, so the draw expected in the touch case comes from the input itself and
    // not from a listener that claimed it.
    listener->onTouchBegan = [](stage::Touch*, stage::Event*) { return false; };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    h.director()->setSkipUnchangedFrames(true);
    // Steps the frames and returns how far the drawn-frame counter rose, which keeps the cases
    // independent of earlier draws.
    auto drawsOver = [&](unsigned frames) {
        unsigned before = h.director()->getFramesDrawn();
        h.stepFrames(frames);
        return h.director()->getFramesDrawn() - before;
    };
    EXPECT_EQ(drawsOver(10), 1u);  // the first, then nothing changes
    // The cause runs once, then the given number of frames is stepped, of which exactly the given
    // number must be drawn.
    struct Case {
        const char* what;
        std::function<void()> cause;
        unsigned frames, draws;
    };
    // The cases run in order on one scene, so the node stays hidden after the second, and those
    // that use the node must come before the scene change. The half-second action draws 31 of 40
    // frames: 30 for half a second at 1/60 s, plus one. The keyed callback is given two repeats
    // after its first run, hence three draws in ten frames.
    const Case cases[] = {
        {"a node moved between frames", [&] { node->setPosition(Vec2(5.f, 5.f)); }, 5, 1},
        {"a node hidden", [&] { node->setVisible(false); }, 5, 1},
        {"a child added", [&] { node->addChild(stage::Node::create()); }, 5, 1},
        {"a half-second action", [&] { node->runAction(stagetest::RecordingAction::create(0.5f)); }, 40, 31},
        {"a keyed callback every frame, three times", [&] { node->schedule([](float) {}, 0.f, 2, 0.f, "k"); },
         10, 3},
        {"a quiet keyed callback",
         [&] {
             node->schedule([](float) {}, 0.f, 2, 0.f, "quiet");
             // The quiet mark is set by key and node once the callback exists. It runs as the
             // previous case's does, yet its frames don't count as changed.
             node->getScheduler()->setQuiet("quiet", node, true);
         },
         10, 0},
        {"a touch", [&] { h.touchDown(Vec2(1.f, 1.f)); }, 5, 1},
        {"a main-thread task", [&] { stage::MainThreadQueue::getInstance().post([] {}); }, 5, 1},
        {"a scene change", [&] { h.director()->replaceScene(stage::Scene::create()); }, 5, 1},
        {"a redraw asked for", [&] { h.director()->setNeedsRedraw(); }, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.cause();
        EXPECT_EQ(drawsOver(c.frames), c.draws);
    }
    // With skipping off, three still frames give three draws although nothing has changed.
    h.director()->setSkipUnchangedFrames(false);
    EXPECT_EQ(drawsOver(3), 3u);
}

TEST(DirectorFrame, AStoppedAnimationRunsNoFrames) {
    stage::testing::Harness h;
    h.runScene(stage::Scene::create());
    int ticks = 0;
    h.runningScene()->schedule([&](float) { ++ticks; }, "k");
    h.director()->stopAnimation();
    h.stepFrames(5);
    EXPECT_EQ(ticks, 0);
    h.director()->startAnimation();
    h.stepFrames(1);
    // One tick for one frame: the five steps taken while stopped are not made up for.
    EXPECT_EQ(ticks, 1);
}

}  // namespace

namespace {

// Two seconds of game time with only looping animations make the director idle; whatever else runs
// (a touch, a scene change, an action that ends, a request for the full rate) ends it that frame.
class IdleFrames : public ::testing::Test {
  protected:
    // Builds a scene whose sole activity is an endless rotation, the kind of work that lets the
    // director become idle.
    void SetUp() override {
        scene = stage::Scene::create();
        node = stage::Node::create();
        scene->addChild(node);
        harness.runScene(scene);
        // A looping animation, as the lobby's and the machines' are.
        node->runAction(stage::RepeatForever::create(stage::RotateBy::create(1.f, 360.f)));
    }

  public:
    // Frames until the director is idle (at most ten seconds of them).
    unsigned framesUntilIdle() {
        unsigned frames = 0;
        while (!harness.director()->isIdle() && frames < 600) {
            harness.stepFrames(1);
            ++frames;
        }
        return frames;
    }
    // Public because the case lambdas reach these through an IdleFrames pointer, and C++ does not
    // let a derived test use a protected member through a pointer to its base.
    stage::testing::Harness harness;
    stage::Scene* scene = nullptr;
    stage::Node* node = nullptr;
};

TEST_F(IdleFrames, OnlyLoopingAnimationsForTwoSecondsLowerThePaceAndAnythingElseRaisesItAtOnce) {
    const double interval = harness.director()->getAnimationInterval();
    EXPECT_EQ(harness.director()->getPacingInterval(), interval);
    EXPECT_NEAR(framesUntilIdle(), 120u, 1u) << "two seconds of 1/60 s frames";
    EXPECT_EQ(harness.director()->getPacingInterval(), stage::Director::kIdleInterval);

    // The lambdas capture nothing and get the fixture as an argument, so the table stays
    // independent of the test's locals.
    struct Case {
        const char* what;
        std::function<void(IdleFrames*)> act;
    };
    // clang-format off
    const Case cases[] = {
        {"a touch", [](IdleFrames* t) { t->harness.tap(Vec2(10.f, 10.f)); }},
        {"an action that ends", [](IdleFrames* t) { t->node->runAction(stage::MoveBy::create(0.1f, Vec2(5.f, 0.f))); }},
        {"the full rate asked for", [](IdleFrames* t) { t->harness.director()->keepFullRate(); }},
        {"a scene change", [](IdleFrames* t) { t->harness.director()->replaceScene(stage::Scene::create()); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case relies on the previous one having waited for idleness again; without that, the
        // check after the step would prove nothing.
        ASSERT_TRUE(harness.director()->isIdle()) << c.what;
        c.act(this);
        // A single frame must be enough to return to the full rate.
        harness.stepFrames(1);
        EXPECT_FALSE(harness.director()->isIdle()) << c.what;
        EXPECT_EQ(harness.director()->getPacingInterval(), interval) << c.what;
        // Must stay the last case: the new scene lacks the looping node that the other cases and
        // the wait for idleness depend on.
        if (std::string(c.what) == "a scene change") break;
        // The margin of 8 leaves room for the 0.1 s move, which takes about 6 frames before the
        // two seconds can begin.
        EXPECT_NEAR(framesUntilIdle(), 120u, 8u) << "idle again two seconds after " << c.what;
    }
}

TEST_F(IdleFrames, AnAmbientNodesAnimationsStartedAgainAndAgainCountAsLooping) {
    stage::Node* sparkle = stage::Node::create();
    scene->addChild(sparkle);
    // Starts a half-second move every second, so the quiet gaps are too short to add up to the two
    // seconds needed.
    sparkle->schedule([sparkle](float) { sparkle->runAction(stage::MoveBy::create(0.5f, Vec2(1.f, 0.f))); },
                      1.f, "sparkle");
    EXPECT_EQ(framesUntilIdle(), 600u) << "a plain node's moves keep the full rate";
    sparkle->setAmbient(true);
    // The wide margin of 30 frames equals the half second that one move lasts.
    EXPECT_NEAR(framesUntilIdle(), 120u, 30u) << "an ambient one's do not";
}

TEST_F(IdleFrames, AnActionThatEndsKeepsTheFullRateWhileItRuns) {
    node->runAction(stage::MoveBy::create(5.f, Vec2(100.f, 0.f)));
    // 5 s + 2 s at 60 frames a second is 420, well below the helper's limit of 600, so the result
    // is a real measurement.
    EXPECT_NEAR(framesUntilIdle(), 7 * 60u, 2u) << "the five-second move, then two idle seconds";
}

}  // namespace
