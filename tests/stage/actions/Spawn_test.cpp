/*
 * Checks how parallel actions share one node: children of a Spawn, and separate actions started
 * side by side. Each case starts actions on the fixture's node, steps frames and reads the node's
 * properties. The frame that starts an action adds no time, so n frames make (n - 1) / 60 s.
 */
#include "stage/actions/Spawn.h"

#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;
using SpawnTest = stagetest::ActionFixture;

TEST_F(SpawnTest, LastsAsLongAsTheLongestChildWhileShorterOnesHoldTheirEnd) {
    node->setPosition(0, 0);
    node->setScale(1);
    auto* spawn = Spawn::create(MoveBy::create(0.5f, Vec2(100, 0)), ScaleTo::create(1, 3), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    frames(46);  // 0.75 s
    // The half-second move is over by now, yet its end value must hold. The scale is at 1 + 2 *
    // 0.75 = 2.5, and the 0.25 s left take 15 frames.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getScaleX(), 2.5f, 1e-4f);
    EXPECT_EQ(framesUntilDone(), 15u);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
}

TEST_F(SpawnTest, ChildrenUpdateInOrderSoTheLaterOneWinsTheSameProperty) {
    node->setScale(1);
    node->runAction(Spawn::create(ScaleTo::create(0.5f, 2, 1), ScaleTo::create(0.5f, 1, 4), nullptr));
    framesUntilDone();
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4);
}

TEST_F(SpawnTest, EveryChildStartsAndStopsWithTheSpawn) {
    int calls = 0;
    node->setPosition(5, 5);
    auto* spawn = Spawn::create(CallFunc::create([&] { ++calls; }), Shake::create(1, 3, 0.001f),
                                RotateBy::create(2, 90), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2);
    node->runAction(spawn);
    frames(10);
    EXPECT_EQ(calls, 1);
    node->stopAllActions();
    // Stopping early must put the shaken node back where it stood.
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(calls, 1);
}

TEST_F(SpawnTest, ConcurrentMoversAddUpWhileOtherPropertiesOverwrite) {
    node->setPosition(0, 0);
    node->setRotation(0);
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(RotateBy::create(1, 90));
    node->runAction(RotateBy::create(1, 90));
    frames(31);
    node->setPosition(node->getPositionX(), 40);  // a direct change meanwhile is kept
    framesUntilDone();
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40);
    // Both turns started from 0 and write absolute angles, so they end at 90, not 180.
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

}  // namespace
