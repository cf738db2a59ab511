/*
 * Checks that a repeated action starts afresh in each round, that its calls fire once per round
 * and that rounds follow one another without gaining or losing frames. The tests count steps: the
 * first counts no time, so a total of n frames of time takes n + 1 steps, however many rounds it
 * is cut into.
 */
#include "stage/actions/Repeat.h"

#include <cmath>

#include "stage/actions/RepeatForever.h"
#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;
using RepeatTest = stagetest::ActionFixture;

TEST_F(RepeatTest, EachRoundRestartsTheActionSoRelativeOnesAddUp) {
    node->setPosition(0, 0);
    auto* repeat = Repeat::create(MoveBy::create(1, Vec2(10, 0)), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 3);
    node->runAction(repeat);
    // One and a half rounds of 10 points each give x = 15; the other 90 frames complete the 181
    // steps.
    frames(91);  // 1.5 s
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    EXPECT_EQ(framesUntilDone(), 90u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);

    // An absolute move does not add up: from the second round on it starts at its own target and
    // stays there.
    node->runAction(Repeat::create(MoveTo::create(0.5f, Vec2(0, 7)), 3));
    framesUntilDone();
    EXPECT_EQ(node->getPosition(), Vec2(0, 7));
}

TEST_F(RepeatTest, CallsInsideRepeatFireOncePerRound) {
    struct Case {
        unsigned times;
        float delay;
    };
    const Case cases[] = {{1, 0.1f}, {3, 0.1f}, {10, 0.05f}, {5, 0.3f}, {2, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.times << " x " << c.delay);
        unsigned calls = 0;
        node->runAction(Repeat::create(
            Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { ++calls; }), nullptr),
            c.times));
        // Rounds because the float product may land just beside a whole number. For 3 x 0.1 s it
        // gives 18 frames plus the first step, 19; for a delay of 0 only the first step is left.
        unsigned expectedFrames = static_cast<unsigned>(std::lround(c.times * c.delay * 60)) + 1;
        EXPECT_EQ(framesUntilDone(), expectedFrames);
        EXPECT_EQ(calls, c.times);
    }
}

TEST_F(RepeatTest, RepeatForeverRestartsWithoutDrift) {
    node->setPosition(0, 0);
    unsigned rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)),
                                                           MoveBy::create(0.25f, Vec2(-10, 0)),
                                                           CallFunc::create([&] { ++rounds; }), nullptr)));
    frames(1 + 30 * 100);  // the first step, then 100 rounds of 30 frames
    EXPECT_EQ(rounds, 100u);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    // A quarter of a second into the next round the outward move is just complete, at x = 10.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatTest, StoppingByTagEndsOnlyThatAction) {
    node->setRotation(0);
    node->setPosition(0, 0);
    auto* spin = RepeatForever::create(RotateBy::create(1, 360));
    spin->setTag(102);
    node->runAction(spin);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    EXPECT_EQ(node->getActionByTag(102), spin);
    // 15 frames of time at 360 degrees a second make 90 degrees.
    frames(16);
    node->stopActionByTag(102);
    float rotation = node->getRotation();
    EXPECT_NEAR(rotation, 90, 1e-3f);
    frames(10);
    EXPECT_EQ(node->getRotation(), rotation);  // left as it was when stopped
    EXPECT_EQ(node->getActionByTag(102), nullptr);
    // The move has had 26 of its 61 steps, so stopping the spin cost it none.
    EXPECT_EQ(framesUntilDone(), 35u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(RepeatTest, ZeroTimesIsDoneAtOnceAndTheLastUpdateIsExactlyTheEnd) {
    node->setScale(1);
    node->runAction(Repeat::create(ScaleBy::create(0.1f, 2), 0));
    EXPECT_EQ(framesUntilDone(), 1u);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    // Each round doubles the scale it finds: 2, 4, 8, 16. A last update short of the full end
    // would miss 16.
    node->runAction(Repeat::create(ScaleBy::create(0.1f, 2), 4));
    framesUntilDone();
    EXPECT_FLOAT_EQ(node->getScale(), 16);
}

}  // namespace
