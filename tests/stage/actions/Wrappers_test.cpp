/*
 * Checks the actions that wrap another action: changed speed, reversed time, a different target
 * node, and clones. The wrapper runs on the fixture's node and passes its own view of time or
 * target to the inner action. Expected values count the starting frame as time zero, so 16 frames
 * are 0.25 s.
 */
#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;
using Wrappers = stagetest::ActionFixture;

TEST_F(Wrappers, SpeedScalesTimeAndMayChangeWhileRunning) {
    node->setPosition(0, 0);
    auto* fast = Speed::create(MoveBy::create(1, Vec2(100, 0)), 2);
    node->runAction(fast);
    frames(16);
    // 0.25 s at double speed is half of the one-second move.
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    fast->setSpeed(0.5f);
    EXPECT_FLOAT_EQ(fast->getSpeed(), 0.5f);
    frames(30);
    // The new speed applies from here on, without a jump: 0.5 s at half speed adds a quarter of
    // the move. The last quarter then needs another 0.5 s, which is 30 frames.
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    EXPECT_EQ(framesUntilDone(), 30u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(Wrappers, SpeedDrivesEndlessActionsAndStopsThem) {
    node->setRotation(0);
    auto* spin = Speed::create(RepeatForever::create(RotateBy::create(1, 360)), 3);
    node->runAction(spin);
    frames(11);
    // 10 / 60 s at triple speed is half a turn.
    EXPECT_NEAR(node->getRotation(), 180, 1e-3f);
    frames(100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(spin);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Wrappers, ReverseTimePlaysAnActionBackwards) {
    node->setPosition(0, 0);
    node->runAction(ReverseTime::create(MoveBy::create(1, Vec2(100, 0))));
    frames(1);
    // The starting frame already shows the end of the inner move, so the node jumps to 100 before
    // it travels back.
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    framesUntilDone();
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
}

TEST_F(Wrappers, TargetedActionDrivesAnotherNodeInsideOneTimeline) {
    Node* other = Node::create();
    scene->addChild(other);
    other->setPosition(0, 0);
    node->setPosition(0, 0);
    bool otherArrived = false;
    node->runAction(Sequence::create(TargetedAction::create(other, MoveBy::create(0.5f, Vec2(10, 0))),
                                     CallFunc::create([&] { otherArrived = other->getPositionX() == 10; }),
                                     MoveBy::create(0.5f, Vec2(0, 10)), nullptr));
    framesUntilDone();
    EXPECT_TRUE(otherArrived);
    EXPECT_EQ(node->getPosition(), Vec2(0, 10));
    EXPECT_EQ(other->getPosition(), Vec2(10, 0));
    // The inner move belongs to the sequence on the first node, so the driven node has no action
    // of its own to stop or count.
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(Wrappers, TargetedActionKeepsItsNodeAliveWhenItLeavesTheTree) {
    // Counted before the second node exists, so an equal count at the end means that the node and
    // its actions are all gone.
    long before = Ref::liveObjectCount();
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([other] { other->removeFromParent(); }),
                                     TargetedAction::create(other, ScaleTo::create(0.2f, 3)), nullptr));
    framesUntilDone();  // ASan: the removed node is still valid while the action drives it
    frames(1);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(Wrappers, ClonesRunIndependentlyOfTheOriginal) {
    node->setPosition(0, 0);
    auto* original =
        keep(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)), nullptr));
    Node* other = Node::create();
    scene->addChild(other);
    other->setPosition(0, 0);
    node->runAction(original);
    // Both copies run at once, so progress or a start position shared between them would spoil one
    // of the end points.
    other->runAction(original->clone());
    framesUntilDone();
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(other->getPosition(), Vec2(10, 10));
}

}  // namespace
