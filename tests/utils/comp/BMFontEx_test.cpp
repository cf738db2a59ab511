/*
 * Drives an animated money label frame by frame and compares the number it holds with one worked
 * out here. The fixture puts labels into a running scene, and the harness advances time at 60
 * frames a second, so durations turn into exact frame counts. A table of start and target pairs
 * checks the pace of a count, and the single tests cover what happens when a new amount arrives
 * before, during or after one.
 */
#include "utils/comp/BMFontEx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace {

class BMFontExTest : public ::testing::Test {
  protected:
    stage::testing::Harness harness;
    // Members are built in the order they are declared, so the harness already exists when the
    // scene is created. Keep that order.
    stage::Scene* scene = stage::Scene::create();

    void SetUp() override { harness.runScene(scene); }

    // The label joins the running scene, because its count advances only as the harness steps that
    // scene's frames.
    BMFontEx* counter(int64_t value, bool dollar = false) {
        BMFontEx* label = BMFontEx::create(value, "fnt-coins.fnt", dollar);
        scene->addChild(label);
        return label;
    }
};

TEST_F(BMFontExTest, ShowsTheAmountGroupedByThousands) {
    EXPECT_EQ(counter(1234567)->getString(), "1,234,567");
    EXPECT_EQ(counter(999)->getString(), "999");
    EXPECT_EQ(counter(0, true)->getString(), "$0");
    EXPECT_EQ(counter(1000, true)->getString(), "$1,000");
    BMFontEx* label = counter(5, true);
    label->update2Value(2500000, false);
    EXPECT_EQ(label->getString(), "$2,500,000");
    EXPECT_EQ(label->getMaxLineWidth(), 0);
}

struct PaceCase {
    int64_t from, to;
    int64_t step;
    float duration;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PaceCase. Without it a failing case is shown as raw bytes.
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.from << " to " << c.to;
}

class BMFontExPaceTest : public BMFontExTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(BMFontExPaceTest, StepsEachFrameAndEndsOnTheTargetWithinTheDuration) {
    const PaceCase& c = GetParam();
    BMFontEx* label = counter(c.from);
    label->update2Value(c.to, true);
    EXPECT_EQ(label->getStep(), c.step);
    EXPECT_EQ(label->getCurrentValue(), c.from);

    // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
    // number is not cut down by one. 1.5 s gives 90.
    const unsigned last = static_cast<unsigned>(c.duration * 60.f + 0.5f);
    int64_t expected = c.from;
    // Stops one frame before the end, where the label may have to jump: 0 to 100 at 1 a frame
    // stands at 29 after 29 frames, yet shows 100 once the 0.5 s are over.
    for (unsigned frame = 1; frame < last; ++frame) {
        harness.stepFrames(1);
        // Adds the step each frame, never past the target.
        uint64_t left = static_cast<uint64_t>(c.to) - static_cast<uint64_t>(expected);
        // The distance is taken in unsigned arithmetic because the range from the lowest to the
        // highest value does not fit a signed one. Comparing it first also keeps expected + step
        // from overflowing close to the maximum.
        expected = left <= static_cast<uint64_t>(c.step) ? c.to : expected + c.step;
        ASSERT_EQ(label->getCurrentValue(), expected) << "frame " << frame;
    }
    harness.stepFrames(2);  // the duration is over: on the target exactly
    EXPECT_EQ(label->getCurrentValue(), c.to);
    EXPECT_EQ(label->getString(), BMFontEx::create(c.to, "fnt-coins.fnt", false)->getString());
    EXPECT_FALSE(label->isScheduled("_updateVar"));
}

// The cast comes before the shift, since shifting a plain 32-bit int by 32 is undefined.
const int64_t kTwoTo32 = int64_t(1) << 32;

// The step depends on the distance, not on the target: up to 100 it is 1, up to 1,000 it is 3, up
// to 10,000 it is 11, up to 100,000 it is 111, and beyond that 1111. The case of 2^32 + 50 would
// look like a distance of 50 if the difference were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(Table, BMFontExPaceTest,
                         ::testing::Values(PaceCase{0, 1, 1, 0.5f}, PaceCase{0, 100, 1, 0.5f},
                                           PaceCase{0, 101, 3, 1.0f}, PaceCase{500, 1500, 3, 1.0f},
                                           PaceCase{0, 1001, 11, 1.5f}, PaceCase{0, 10000, 11, 1.5f},
                                           PaceCase{0, 10001, 111, 2.0f}, PaceCase{-50000, 50000, 111, 2.0f},
                                           PaceCase{0, 100001, 1111, 2.0f}, PaceCase{0, 1000000, 1111, 2.0f},
                                           PaceCase{0, kTwoTo32 + 50, 1111, 2.0f},
                                           PaceCase{std::numeric_limits<int64_t>::min(),
                                                    std::numeric_limits<int64_t>::max(), 1111, 2.0f},
                                           PaceCase{std::numeric_limits<int64_t>::max() - 2000,
                                                    std::numeric_limits<int64_t>::max(), 11, 1.5f}));

TEST_F(BMFontExTest, ShortCountsClampOnTheLastFrame) {
    BMFontEx* label = counter(0);
    label->update2Value(101, true);  // 3 a frame: 99 after 33 frames, then 101 rather than 102
    harness.stepFrames(33);
    EXPECT_EQ(label->getCurrentValue(), 99);
    harness.stepFrames(1);
    EXPECT_EQ(label->getCurrentValue(), 101);
    EXPECT_EQ(label->getString(), "101");
    EXPECT_FALSE(label->isScheduled("_updateVar"));
    harness.stepFrames(60);
    EXPECT_EQ(label->getCurrentValue(), 101);
}

TEST_F(BMFontExTest, LowerAmountsAndUnanimatedOnesShowAtOnce) {
    BMFontEx* label = counter(500);
    label->update2Value(100, true);
    EXPECT_EQ(label->getString(), "100");
    label->update2Value(90000, false);
    EXPECT_EQ(label->getString(), "90,000");
    EXPECT_FALSE(label->isScheduled("_updateVar"));
}

TEST_F(BMFontExTest, ALowerAmountDuringACountEndsItThere) {
    BMFontEx* label = counter(0);
    label->update2Value(1000, true);
    harness.stepFrames(10);
    ASSERT_EQ(label->getCurrentValue(), 30);
    label->update2Value(20, true);
    EXPECT_EQ(label->getCurrentValue(), 20);
    // 90 frames run past the 1 s at which the first count would have ended, so a leftover end
    // callback would show up here as 1000.
    harness.stepFrames(90);
    EXPECT_EQ(label->getCurrentValue(), 20);
    EXPECT_EQ(label->getString(), "20");
}

TEST_F(BMFontExTest, TheAmountOnScreenChangesNothingAlsoDuringACount) {
    BMFontEx* label = counter(0);
    label->update2Value(1000, true);
    harness.stepFrames(10);
    ASSERT_EQ(label->getCurrentValue(), 30);
    // 30 is what the label holds at this moment, not its target, so the call is ignored and the
    // count keeps its old goal.
    label->update2Value(30, true);
    EXPECT_EQ(label->getTargetValue(), 1000);
    harness.stepFrames(1);
    EXPECT_EQ(label->getCurrentValue(), 33);  // the count goes on
}

TEST_F(BMFontExTest, ANewTargetDuringACountRestartsFromThePartialValue) {
    BMFontEx* label = counter(0);
    label->update2Value(1000, true);
    harness.stepFrames(10);
    label->update2Value(50030, true);  // 50,000 to go: 111 a frame, up to 2 s from now
    EXPECT_EQ(label->getStep(), 111);
    harness.stepFrames(1);
    EXPECT_EQ(label->getCurrentValue(), 141);
    harness.stepFrames(60);  // the first count's end (at 1 s) was cancelled
    EXPECT_EQ(label->getCurrentValue(), 141 + 60 * 111);
    // With the 61 frames before, this makes 122 since the restart, just past the 120 frames of a 2
    // s count.
    harness.stepFrames(61);
    EXPECT_EQ(label->getCurrentValue(), 50030);
}

TEST_F(BMFontExTest, StartingACountStopsActionsOnTheLabel) {
    BMFontEx* label = counter(0);
    label->runAction(stage::RepeatForever::create(stage::ScaleTo::create(0.3f, 1.2f)));
    harness.stepFrames(1);
    ASSERT_EQ(label->getNumberOfRunningActions(), 1u);
    label->update2Value(0, true);  // nothing to show: the pulse stays
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    // The count runs on a scheduled callback and not on an action, so no action is left once it
    // has started.
    label->update2Value(50, true);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(BMFontExTest, SwitchingTheFontKeepsValueAndText) {
    BMFontEx* label = counter(4321, true);
    label->setFntFile("fnt-bwin.fnt");
    EXPECT_EQ(label->getBMFontFilePath(), "fnt-bwin.fnt");
    EXPECT_EQ(label->getCurrentValue(), 4321);
    EXPECT_EQ(label->getString(), "$4,321");
}

}  // namespace
