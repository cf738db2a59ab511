/*
 * Checks how a sequence hands time and control from one child to the next. Calls between the
 * children write to counters or strings, which show when a child ran, how often and in what order.
 * The cases cover children without length, time that runs over a boundary, steps that skip whole
 * children, and nesting with Spawn and Repeat. Others let a call stop the sequence, remove its
 * node or start new actions while the sequence is being stepped. Frame counts rest on the first
 * step counting no time.
 */
#include "stage/actions/Sequence.h"

#include <string>
#include <vector>

#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;
using SequenceTest = stagetest::ActionFixture;

TEST_F(SequenceTest, HalfSecondDelayThenCallRunsTheCallOnFrame31) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }), nullptr));
    unsigned frame = 0;
    // The limit of 100 frames ends the loop if the call never fires, so the test fails instead of
    // hanging.
    while (calls == 0 && frame < 100) {
        frames(1);
        ++frame;
    }
    // 30 frames for the half second plus the first step; the call fires in the step that ends the
    // delay, not one later.
    EXPECT_EQ(frame, 31u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ACallNeverRunsInsideRunActionButOnTheNextStep) {
    int calls = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), nullptr));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ZeroLengthActionsCompleteOnTheirFirstStep) {
    int calls = 0;
    auto call = [&] { return CallFunc::create([&] { ++calls; }); };
    struct Case {
        const char* name;
        Action* action;
        int calls;
    };
    // Whatever the nesting, a total length of zero must end on the first step, and that step must
    // still fire the calls inside: the Repeat of two rounds fires twice.
    const Case cases[] = {
        {"delay 0", keep(DelayTime::create(0)), 0},
        {"delay 0 then call", keep(Sequence::create(DelayTime::create(0), call(), nullptr)), 1},
        {"calls only", keep(Sequence::create(call(), call(), call(), nullptr)), 3},
        {"move of 0 s", keep(MoveBy::create(0, Vec2(10, 0))), 0},
        {"spawn of calls", keep(Spawn::create(call(), call(), nullptr)), 2},
        {"repeat of a zero sequence",
         keep(Repeat::create(Sequence::create(DelayTime::create(0), call(), nullptr), 2)), 2},
        {"nested zero sequences",
         keep(Sequence::create(Sequence::create(call(), nullptr), DelayTime::create(0), nullptr)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The callbacks share this counter by reference, so it starts from zero for each case.
        calls = 0;
        node->setPosition(0, 0);
        node->runAction(c.action);
        EXPECT_EQ(framesUntilDone(), 1u);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(SequenceTest, ChildrenRunInOrderAndTakeTheirStartValuesWhenTheyStart) {
    std::vector<std::string> events;
    node->setPosition(0, 0);
    node->runAction(Sequence::create(
        MoveBy::create(0.5f, Vec2(100, 0)),
        CallFunc::create([&] { events.push_back("at " + std::to_string(int(node->getPositionX()))); }),
        MoveTo::create(0.5f, Vec2(50, 50)), CallFunc::create([&] { events.push_back("to"); }), nullptr));
    // The step that ends the first move also runs the call, which therefore sees the final x of
    // 100.
    frames(31);
    EXPECT_EQ(events, (std::vector<std::string>{"at 100"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    frames(15);
    // Half way from (100, 0) to (50, 50) is (75, 25); a start taken when the sequence began would
    // give x = 25.
    EXPECT_NEAR(node->getPositionX(), 75, 0.01f);  // MoveTo started from 100, not from 0
    EXPECT_NEAR(node->getPositionY(), 25, 0.01f);
    EXPECT_EQ(framesUntilDone(), 15u);
    EXPECT_EQ(events, (std::vector<std::string>{"at 100", "to"}));
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
}

TEST_F(SequenceTest, TimeLeftAtABoundaryFlowsIntoTheNextChild) {
    // 0.25 s + 0.25 s: the second child sees the same time line as one 0.5 s move would.
    node->setPosition(0, 0);
    node->runAction(
        Sequence::create(MoveBy::create(0.25f, Vec2(60, 0)), MoveBy::create(0.25f, Vec2(60, 0)), nullptr));
    // The first move uses 0.25 s of the 1/3 s. The remaining 1/12 s is a third of the second move,
    // so x = 60 + 20.
    frames(21);  // 20 frames of time: 1/3 s
    EXPECT_NEAR(node->getPositionX(), 80, 0.01f);
    EXPECT_EQ(framesUntilDone(), 10u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 120);
}

// One update straight to the end (a big dt through a Speed) skips whole children: each is still
// started, finished and stopped, so every call fires once and in order.
TEST_F(SequenceTest, ASkippedChildStillStartsFinishesAndFiresOnceInOrder) {
    std::string order;
    auto mark = [&](char c) { return CallFunc::create([&order, c] { order += c; }); };
    auto* blink = Blink::create(0.2f, 2);
    node->setVisible(true);
    auto* inner = Sequence::create(mark('a'), DelayTime::create(0.3f), mark('b'), blink, mark('c'),
                                   Sequence::create(DelayTime::create(0.1f), mark('d'), nullptr), nullptr);
    // At a speed of 1000 one frame counts as about 16.7 s, far beyond the 0.6 s of the whole inner
    // sequence.
    node->runAction(Speed::create(inner, 1000));
    frames(1);
    EXPECT_EQ(order, "a");  // the first step counts no time
    frames(1);
    EXPECT_EQ(order, "abcd");
    EXPECT_TRUE(node->isVisible());  // the skipped Blink was stopped and restored visibility
    frames(3);
    EXPECT_EQ(order, "abcd");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, SequencesSpawnsAndRepeatsNestFreely) {
    std::string log;
    auto mark = [&](char c) { return CallFunc::create([&log, c] { log += c; }); };
    node->setPosition(0, 0);
    // The Spawn lasts as long as its longest child, 0.25 s, and the two short rounds add 0.1 s,
    // which makes 0.35 s. The 's' falls at 0.1 s, inside the Spawn, so it comes before both 'r'
    // marks.
    auto* round = keep(Sequence::create(
        mark('['),
        Spawn::create(MoveBy::create(0.25f, Vec2(10, 0)),
                      Sequence::create(DelayTime::create(0.1f), mark('s'), nullptr), nullptr),
        Repeat::create(Sequence::create(DelayTime::create(0.05f), mark('r'), nullptr), 2), mark(']'),
        nullptr));
    EXPECT_FLOAT_EQ(round->getDuration(), 0.35f);
    node->runAction(Repeat::create(round, 3));
    EXPECT_EQ(framesUntilDone(), 64u);  // 1.05 s = 63 frames, plus the first step
    EXPECT_EQ(log, "[srr][srr][srr]");
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);

    log.clear();
    node->runAction(
        RepeatForever::create(Sequence::create(round->clone(), DelayTime::create(0.15f), nullptr)));
    // The second round has written its last mark by 0.85 s and is inside its closing delay, so the
    // log is complete while the action still runs.
    frames(60);  // the first step and 59 frames: a hair short of two rounds of 0.5 s
    EXPECT_EQ(log, "[srr][srr]");
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(SequenceTest, ANodeThatRemovesItselfInsideACallIsSafe) {
    // Counted before the child exists, so that equality at the end means the child and its actions
    // left nothing behind.
    long before = Ref::liveObjectCount();
    int after = 0;
    Node* child = Node::create();
    scene->addChild(child);
    child->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([child] { child->removeFromParent(); }),
                         CallFunc::create([&] { ++after; }), MoveBy::create(1, Vec2(5, 5)), nullptr));
    frames(10);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the fixture's node
    frames(100);
    EXPECT_LE(after, 1);                        // never again after the step in which the node left
    EXPECT_EQ(Ref::liveObjectCount(), before);  // the child and all its actions are freed
}

TEST_F(SequenceTest, ACallThatStopsItsOwnSequenceOrRemovesTheParentEndsIt) {
    int later = 0;
    // The call ends the sequence that is running it, and the delay and the later call must then
    // not start.
    node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }),
                                     DelayTime::create(0.1f), CallFunc::create([&] { ++later; }), nullptr));
    frames(20);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([parent] { parent->removeFromParent(); }),
                         MoveBy::create(0.5f, Vec2(1, 1)), CallFunc::create([&] { ++later; }), nullptr));
    frames(60);
    EXPECT_EQ(later, 0);
}

TEST_F(SequenceTest, ACallMayStartNewActionsOnItsTarget) {
    node->setPosition(0, 0);
    node->runAction(Sequence::create(
        DelayTime::create(0.1f),
        CallFunc::create([this] { node->runAction(MoveBy::create(0.5f, Vec2(100, 0))); }), nullptr));
    // The delay ends on the seventh step, and the sequence with it, so the one action left is the
    // move that the call added.
    frames(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The full 31 steps of a 0.5 s move remain, so the new action was not stepped in the frame
    // that added it.
    EXPECT_EQ(framesUntilDone(), 31u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(SequenceTest, DurationIsTheSumAndListsEndAtTheFirstNull) {
    // The null ends the argument list, so the 9 s delay behind it does not count: 0.25 + 0.5 =
    // 0.75.
    auto* sequence = Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.5f, Vec2()), nullptr,
                                      DelayTime::create(9.0f));
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    std::vector<FiniteTimeAction*> list{DelayTime::create(1), DelayTime::create(2), DelayTime::create(3)};
    EXPECT_FLOAT_EQ(Sequence::create(list)->getDuration(), 6.0f);
    // An empty list gives no sequence at all, so a caller that builds lists at run time must check
    // for null before running the result.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_FLOAT_EQ(Sequence::create(DelayTime::create(0.5f), nullptr)->getDuration(), 0.5f);
}

TEST_F(SequenceTest, StoppingASequenceStopsItsRunningChild) {
    node->setPosition(10, 10);
    auto* sequence = Sequence::create(DelayTime::create(0.1f), Shake::create(1, 5, 0.001f), nullptr);
    sequence->setTag(7);
    node->runAction(sequence);
    // At 19/60 s the delay of 0.1 s is over and the shake is under way, so the node stands off its
    // start.
    frames(20);
    EXPECT_NE(node->getPosition(), Vec2(10, 10));
    // The stop must be passed on to the running child, since it is the shake that knows the
    // position to restore.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

}  // namespace
