#include "stage/app/FrameClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that only moves when the code sleeps or the test says so.
struct FakeTime {
    double now = 100.0;  // binary fractions keep the sums exact
    std::vector<double> sleeps;
    stage::FrameClock clock(double interval) {
        return stage::FrameClock(
            interval, [this] { return now; },
            [this](double s) {
                sleeps.push_back(s);
                now += s;
            });
    }
};

TEST(FrameClock, StartsFramesOneIntervalApart) {
    FakeTime time;
    auto clock = time.clock(0.25);
    clock.waitForNextFrame();  // first frame: no wait
    time.now += 0.0625;        // the frame's work
    clock.waitForNextFrame();
    time.now += 0.125;
    clock.waitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_DOUBLE_EQ(time.sleeps[0], 0.1875);
    EXPECT_DOUBLE_EQ(time.sleeps[1], 0.125);
    EXPECT_DOUBLE_EQ(time.now, 100.5);
}

TEST(FrameClock, ASlightlyLateFrameIsMadeUpAndALongStallIsNot) {
    FakeTime time;
    auto clock = time.clock(0.25);
    clock.waitForNextFrame();
    time.now += 0.3;           // 0.05 late
    clock.waitForNextFrame();  // no sleep, but the schedule holds
    clock.waitForNextFrame();
    EXPECT_DOUBLE_EQ(time.now, 100.5) << "back on the 0.25 grid";
    time.now += 5.0;  // a stall (window dragged, debugger)
    time.sleeps.clear();
    clock.waitForNextFrame();  // starts again, no burst of catch-up frames
    clock.waitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_DOUBLE_EQ(time.sleeps[0], 0.25);
}

}  // namespace

namespace {

TEST(FrameClock, MeasuresEachFrameFromTheStartOfTheOneBefore) {
    FakeTime time;
    auto clock = time.clock(0.25);
    EXPECT_DOUBLE_EQ(clock.getFrameLength(), 0.25) << "the interval until two frames have started";
    clock.waitForNextFrame();
    time.now += 0.0625;
    clock.waitForNextFrame();  // sleeps to the grid
    EXPECT_DOUBLE_EQ(clock.getFrameLength(), 0.25);
    time.now += 0.375;  // a slow frame
    clock.waitForNextFrame();
    EXPECT_DOUBLE_EQ(clock.getFrameLength(), 0.375);
    time.now += 5.0;  // a stall: measured as it was (the director caps what it hands on)
    clock.waitForNextFrame();
    EXPECT_DOUBLE_EQ(clock.getFrameLength(), 5.0);
}

TEST(FrameClock, AShorterIntervalTakesEffectForTheNextFrameAlreadyDue) {
    FakeTime time;
    auto clock = time.clock(0.5);  // idle pace
    clock.waitForNextFrame();
    clock.waitForNextFrame();
    const double start = time.now;
    time.now += 0.0625;
    clock.setInterval(0.125);  // back to the full rate: the frame due 0.5 after the last comes sooner
    clock.waitForNextFrame();
    EXPECT_DOUBLE_EQ(time.now - start, 0.125);
    time.now += 0.0625;
    clock.setInterval(0.5);  // a longer one waits for the frame already due
    clock.waitForNextFrame();
    EXPECT_DOUBLE_EQ(time.now - start, 0.25);
}

}  // namespace
