/*
 * Pins down when scheduled callbacks fire, counted in whole frames. Tests on the fixture schedule
 * on a node in a running scene, step the harness at 60 frames a second and read the shared counter
 * through firingFrames(). The SchedulerRates tests drive a bare Scheduler with their own time step
 * instead, which lets them try other frame rates. Callbacks capture locals and fixture members by
 * reference, so those must stay alive for as long as frames are stepped.
 */
#include "stage/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/base/MainThreadQueue.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    SchedulerTest() {
        scene = stage::Scene::create();
        h.runScene(scene);
        node = stage::Node::create();
        scene->addChild(node);
    }
    // The frames (1-based) on which fired() was called during count frames.
    std::vector<unsigned> firingFrames(unsigned count) {
        // Steps one frame at a time and compares the counter around each step, so two firings in
        // one frame give one entry. Frame numbers count from this call, not from when the callback
        // was scheduled. A callback that should show up here has to change fired.
        std::vector<unsigned> frames;
        for (unsigned f = 1; f <= count; ++f) {
            int before = fired;
            h.stepFrames(1);
            if (fired != before) frames.push_back(f);
        }
        return frames;
    }

    stage::testing::Harness h;
    stage::Scene* scene;
    stage::Node* node;
    int fired = 0;
};

TEST_F(SchedulerTest, ARepeatingCallbackFirstFiresOneIntervalLateOnTheExactFrame) {
    node->schedule([&](float) { ++fired; }, 1.f, "check");
    EXPECT_EQ(firingFrames(180), (std::vector<unsigned>{60, 120, 180}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelayDecideWhenAndHowOften) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<unsigned> frames;
    };
    // Repeat counts the extra firings after the first. In the third case the delay of 1 s ends on
    // frame 60, and two repeats 30 frames apart follow on 90 and 120.
    const Case cases[] = {
        {0.f, 2, 0.f, {1, 2, 3}},       // every frame, 1 + repeat times
        {0.5f, 1, 0.f, {30, 60}},       // twice, half a second apart
        {0.5f, 2, 1.f, {60, 90, 120}},  // first after the delay, then every interval
        {0.f, 0, 0.f, {1}},             // once, delay 0: the next frame
        {0.f, 0, 1.75f, {105}},         // once after 1.75 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.repeat << " " << c.delay);
        // The cases share one counter and one key, so each starts from zero and must have run out
        // before the next. 130 frames cover the longest case, whose last firing is on frame 120.
        fired = 0;
        node->schedule([&](float) { ++fired; }, c.interval, c.repeat, c.delay, "k");
        EXPECT_EQ(firingFrames(130), c.frames);
        EXPECT_FALSE(node->isScheduled("k"));
    }
}

// Frame rates other than 60: frame times summed in float fall a hair short of round intervals.
TEST(SchedulerRates, KeyedIntervalsFireOnTheExactFrameAtAnyFrameRate) {
    struct Case {
        int fps;
        float interval;
        float delay;
        std::vector<unsigned> frames;  // the first firings (1-based frames)
    };
    // Expected frames are time multiplied by the rate: at 20 fps a delay of 0.25 s is 5 frames and
    // an interval of 0.1 s is 2, giving 5, 7, 9, 11, 13.
    const Case cases[] = {
        {10, 0.1f, 0.f, {1, 2, 3, 4, 5}},          {10, 0.3f, 0.f, {3, 6, 9, 12, 15}},
        {10, 1.0f, 0.f, {10, 20, 30, 40, 50}},     {20, 0.3f, 0.f, {6, 12, 18, 24, 30}},
        {50, 1.0f, 0.f, {50, 100, 150, 200, 250}}, {50, 0.3f, 0.f, {15, 30, 45, 60, 75}},
        {10, 1.0f, 0.3f, {3, 13, 23, 33, 43}},  // after the delay, whole intervals
        {20, 0.1f, 0.25f, {5, 7, 9, 11, 13}},      {60, 0.25f, 0.f, {15, 30, 45, 60, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, interval " << c.interval << ", delay " << c.delay);
        stage::Scheduler scheduler;
        int target = 0;
        std::vector<unsigned> frames;
        unsigned frame = 0;
        // The callback reads frame by reference, so it records the loop's number for the update
        // that is running. The address of target serves only as the key's owner.
        scheduler.schedule([&](float) { frames.push_back(frame); }, &target, c.interval,
                           stage::Scheduler::REPEAT_FOREVER, c.delay, false, "k");
        const float dt = 1.f / static_cast<float>(c.fps);
        // Stops as soon as enough firings are collected; the limit of 1000 frames ends the loop if
        // the callback never fires.
        for (frame = 1; frames.size() < c.frames.size() && frame < 1000; ++frame) scheduler.update(dt);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(SchedulerRates, AnHourAtFiftyFramesASecondDoesNotDriftByAFrame) {
    stage::Scheduler scheduler;
    int target = 0;
    unsigned frame = 0, fired = 0, offBeat = 0;
    scheduler.schedule(
        [&](float) {
            ++fired;
            if (frame % 50 != 0) ++offBeat;
        },
        &target, 1.f, stage::Scheduler::REPEAT_FOREVER, 0.f, false, "k");
    // 180000 updates of 0.02 s make 3600 s, so one firing is due on each multiple of 50. Counting
    // the off-beat firings catches one that lands a frame early or late even if the total still
    // comes out right.
    for (frame = 1; frame <= 50 * 3600; ++frame) scheduler.update(0.02f);
    EXPECT_EQ(fired, 3600u);
    EXPECT_EQ(offBeat, 0u);
}

TEST_F(SchedulerTest, TheCallbackReceivesTheTimeSinceItLastFired) {
    std::vector<float> dts;
    // One repeat gives two firings, on frames 30 and 60. Each must receive the 0.5 s gathered
    // since the previous firing, not the 1/60 s of the current frame.
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.5f, 1, 0.f, "k");
    h.stepFrames(60);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-4f);
    EXPECT_NEAR(dts[1], 0.5f, 1e-4f);
}

TEST_F(SchedulerTest, ACallbackCanUnscheduleItselfAndAnotherDueInTheSameFrame) {
    int timeouts = 0, checks = 0;
    // Scheduled first, so it runs before "check" when both come due on frame 30. The removal has
    // to take effect while the scheduler is still working through that frame, or checks would
    // reach 1.
    node->schedule(
        [&](float) {
            ++timeouts;
            node->unschedule("timeout");
            node->unschedule("check");  // due in this very frame, later in the list
        },
        0.5f, "timeout");
    node->schedule([&](float) { ++checks; }, 0.5f, "check");
    h.stepFrames(120);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(node->isScheduled("timeout"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesAndRestartsIt) {
    // Adds 100 instead of 1, so the final total shows which of the two callbacks ran.
    node->schedule([&](float) { fired += 100; }, 1.f, "check");
    h.stepFrames(30);
    node->schedule([&](float) { ++fired; }, 1.f, "check");
    // Had the new callback inherited the 30 frames already counted, it would fire on frame 30 here
    // instead of 60.
    EXPECT_EQ(firingFrames(60), (std::vector<unsigned>{60}));
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ACallbackMayScheduleItsOwnKeyAgainFromInside) {
    // Held in a named variable because the lambda passes itself on by reference. Scheduling with
    // delay 0 from inside a firing waits for the next frame, which gives 1, 2, 3 rather than three
    // firings in frame 1.
    std::function<void(float)> again = [&](float) {
        ++fired;
        if (fired < 3) node->scheduleOnce(again, 0.f, "again");
    };
    node->scheduleOnce(again, 0.f, "again");
    EXPECT_EQ(firingFrames(5), (std::vector<unsigned>{1, 2, 3}));
}

TEST_F(SchedulerTest, PausedTargetsNeitherFireNorCountTime) {
    node->schedule([&](float) { ++fired; }, 1.f, "check");
    h.stepFrames(30);
    node->pause();
    h.stepFrames(100);
    EXPECT_EQ(fired, 0);
    node->resume();
    // The 30 frames from before the pause still count and the 100 paused ones do not, so the 60th
    // counted frame is the 30th after resuming.
    EXPECT_EQ(firingFrames(30), (std::vector<unsigned>{30}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAfterActionsAndBeforeKeyedCallbacks) {
    std::vector<std::string> order;
    stage::Scheduler* scheduler = h.director()->getScheduler();
    int late = 0, early = 0;
    // Registered in the reverse of the expected order, so only the priorities and the split
    // between updates and keyed callbacks can produce the right result.
    node->schedule([&](float) { order.push_back("keyed"); }, "keyed");
    scheduler->scheduleUpdate([&](float) { order.push_back("late"); }, &late, 5, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("early"); }, &early, -5, false);
    h.stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "keyed"}));
    // The targets are locals of this test while the scheduler lives on in the fixture, so their
    // registrations must go before the variables do.
    scheduler->unscheduleAllForTarget(&late);
    scheduler->unscheduleAllForTarget(&early);
}

TEST_F(SchedulerTest, UnscheduleAllCallbacksEndsKeyedAndUpdateCallbacks) {
    struct Counter : stage::Node {
        static Counter* create() {
            auto* c = new Counter();
            c->init();
            c->autorelease();
            return c;
        }
        void update(float) override { ++updates; }
        int updates = 0;
    };
    Counter* counter = Counter::create();
    scene->addChild(counter);
    counter->scheduleUpdate();
    counter->schedule([&](float) { ++fired; }, "k");
    h.stepFrames(2);
    counter->unscheduleAllCallbacks();
    h.stepFrames(2);
    // Two frames ran before the removal and two after it; a callback that survived would have
    // reached 4.
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, PerformFunctionInMainThreadRunsInTheNextFrame) {
    node->getScheduler()->performFunctionInMainThread([&] { ++fired; });
    EXPECT_EQ(fired, 0);
    h.stepFrames(1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
