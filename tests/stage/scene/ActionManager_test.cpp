/*
 * Pins down when actions step, end and stop, by running them on nodes of a live scene and
 * advancing it frame by frame at 60 frames a second. Recording actions keep the progress values
 * they were given and count their stops, so a test can tell how many steps took place and whether
 * a stop came once. An action started with runAction does nothing until a later frame steps it.
 * The tests go from plain timing, through stops issued inside a running step, to the starts and
 * durations that are refused or corrected with a log line.
 */
#include "stage/scene/ActionManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "stage/base/Log.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"
#include "tests/stage/actions/ActionFixture.h"
#include "tests/stage/scene/TestActions.h"

namespace {

using stage::Vec2;
using stagetest::CallAction;
using stagetest::RecordingAction;

// The actions tests' fixture: a running scene with one node, frames counted from the first step.
using ActionTiming = stagetest::ActionFixture;

TEST_F(ActionTiming, TheFirstStepDoesNotAdvanceTimeSoAHalfSecondEndsOnFrame31) {
    auto* action = keep(RecordingAction::create(0.5f));
    node->runAction(action);
    EXPECT_TRUE(action->updates.empty());  // nothing happens inside runAction
    EXPECT_EQ(framesUntilDone(), 31u);
    ASSERT_EQ(action->updates.size(), 31u);
    EXPECT_LT(action->updates.front(), 1e-5f);
    // The first step is at time 0, so the entry at index 15 has seen 15 frames of 1/60 s. That is
    // 0.25 s of 0.5 s, or 15/30.
    EXPECT_NEAR(action->updates[15], 15.f / 30.f, 1e-4f);
    EXPECT_EQ(action->updates.back(), 1.f);
    EXPECT_EQ(action->stops, 1);
}

TEST_F(ActionTiming, EveryDurationEndsOneFramePastItsLengthInFramesDespiteFloatSums) {
    const float durations[] = {0.05f, 0.1f, 0.3f, 1.f, 1.75f, 3.f, 12.f};
    for (float d : durations) {
        SCOPED_TRACE(d);
        auto* action = keep(RecordingAction::create(d));
        node->runAction(action);
        // Rounding, not truncation, because a float product may fall just below the whole number.
        // The added frame is the first step at time 0: 0.05 s gives 3 + 1 = 4 frames and 12 s
        // gives 720 + 1 = 721.
        unsigned expected = static_cast<unsigned>(std::lround(d * 60.f)) + 1;
        EXPECT_EQ(framesUntilDone(), expected);
        // Compared exactly: however the summed frame times have drifted, the last progress value
        // must be 1 and nothing close to it.
        EXPECT_EQ(action->updates.back(), 1.f);
    }
}

TEST_F(ActionTiming, ZeroLengthIntervalsAndInstantsCompleteOnTheirFirstStep) {
    auto* zero = keep(RecordingAction::create(0.f));
    int calls = 0;
    auto* call = CallAction::create([&] { ++calls; });
    node->runAction(zero);
    node->runAction(call);
    EXPECT_EQ(calls, 0);
    h.stepFrames(1);
    // A single update straight to 1, with no step at 0 before it.
    EXPECT_EQ(zero->updates, (std::vector<float>{1.f}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Two more frames show that a finished instant is gone and does not fire again.
    h.stepFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTiming, AnActionStartedDuringAFrameTakesItsFirstStepOnTheNextFrame) {
    RecordingAction* late = nullptr;
    node->runAction(CallAction::create([&] {
        late = RecordingAction::create(1.f);
        node->runAction(late);
    }));
    h.stepFrames(1);
    ASSERT_NE(late, nullptr);
    keep(late);
    // The new action was added while the frame was being stepped, and it must not be picked up by
    // that same walk.
    EXPECT_TRUE(late->updates.empty());
    h.stepFrames(1);
    EXPECT_EQ(late->updates.size(), 1u);
}

TEST_F(ActionTiming, ActionsOfOneNodeRunInTheOrderTheyWereStartedAndBeforeUpdates) {
    std::vector<std::string> order;
    node->scheduleUpdate();
    node->runAction(RecordingAction::create(1.f, [&](float) { order.push_back("first"); }));
    node->runAction(RecordingAction::create(1.f, [&](float) { order.push_back("second"); }));
    node->schedule([&](float) { order.push_back("callback"); }, "cb");
    h.stepFrames(1);
    // Both actions come before the scheduled callback although all three belong to the same node
    // and frame.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "callback"}));
}

class ActionStopping : public ActionTiming {};

TEST_F(ActionStopping, StoppingEarlyCallsStopOnceAndLeavesTheRest) {
    auto* tagged = RecordingAction::create(1.f);
    tagged->setTag(1001);
    auto* other = RecordingAction::create(1.f);
    node->runAction(tagged);
    node->runAction(other);
    h.stepFrames(2);
    EXPECT_EQ(node->getActionByTag(1001), tagged);
    // Retained because the counters are read after the node has dropped the action, which could
    // otherwise have been its last reference.
    tagged->retain();
    node->stopActionByTag(1001);
    EXPECT_EQ(tagged->stops, 1);
    EXPECT_EQ(node->getActionByTag(1001), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.stepFrames(1);
    // Two steps came before the stop and none after it, while the untouched action has gone on to
    // its third.
    EXPECT_EQ(tagged->updates.size(), 2u);
    EXPECT_EQ(other->updates.size(), 3u);
    tagged->release();
}

TEST_F(ActionStopping, StopAllByTagStopsEveryMatchAndStopAllStopsEverything) {
    for (int i = 0; i < 3; ++i) {
        auto* a = RecordingAction::create(1.f);
        a->setTag(i < 2 ? 7 : 8);
        node->runAction(a);
    }
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionStopping, AnActionMayStopAllActionsOfItsTargetAndGetsItsStopAtOnce) {
    // Declared before the action is created because the callback refers to it. The callback
    // captures the variable by reference and reads it only once a step runs, when it has been set.
    RecordingAction* self = nullptr;
    auto* sibling = RecordingAction::create(1.f);
    bool stoppedDuringStep = false;
    self = RecordingAction::create(1.f, [&](float) {
        // The stop comes during the second step. The sibling was started later and so steps later
        // in the frame, which is why it ends with one update against two here.
        if (self->updates.size() == 2) {
            node->stopAllActions();
            stoppedDuringStep = self->stops > 0;
        }
    });
    node->runAction(self);
    node->runAction(sibling);
    self->retain();
    sibling->retain();
    h.stepFrames(3);
    EXPECT_TRUE(stoppedDuringStep);
    EXPECT_EQ(self->stops, 1);
    EXPECT_EQ(sibling->stops, 1);
    EXPECT_EQ(sibling->updates.size(), 1u);  // stopped before its second step
    EXPECT_EQ(self->updates.size(), 2u);
    self->release();
    sibling->release();
}

// A call that stops its container ends the step there: nothing after it in a sequence, spawn or
// repeat runs, in this frame or later, and the container is stopped once.
TEST_F(ActionStopping, AStopFromACallInsideAContainerEndsTheRestOfThatStep) {
    using stage::CallFunc;
    using stage::FiniteTimeAction;
    enum class How { StopAction, StopAll, StopByTag, RemoveNode };
    enum class Box { Sequence, Spawn, Repeat, RepeatForever };
    for (How how : {How::StopAction, How::StopAll, How::StopByTag, How::RemoveNode})
        for (Box box : {Box::Sequence, Box::Spawn, Box::Repeat, Box::RepeatForever}) {
            // Names the failing pair, since the two loops run 16 combinations of stopping method
            // and container.
            SCOPED_TRACE(testing::Message()
                         << "how " << static_cast<int>(how) << " box " << static_cast<int>(box));
            stage::Node* target = keep(stage::Node::create());
            scene->addChild(target);
            int after = 0;
            // Filled in by the switch over box further down. The halting callback reads it only
            // when the action runs, by which time it is the container itself.
            stage::Action* outer = nullptr;
            auto* halt = CallFunc::create([&] {
                switch (how) {
                    case How::StopAction:
                        target->stopAction(outer);
                        break;
                    case How::StopAll:
                        target->stopAllActions();
                        break;
                    case How::StopByTag:
                        target->stopActionByTag(42);
                        break;
                    case How::RemoveNode:
                        // Stops nothing by name: taking the node out of the scene has to end its
                        // actions by itself.
                        target->removeFromParent();
                        break;
                }
            });
            auto* later = CallFunc::create([&] { ++after; });
            auto* pair = stage::Sequence::createWithTwoActions(halt, later);
            switch (box) {
                case Box::Sequence:
                    outer = pair;
                    break;
                case Box::Spawn:
                    outer = stage::Spawn::createWithTwoActions(halt, later);
                    break;
                case Box::Repeat:
                    outer = stage::Repeat::create(pair, 3);
                    break;
                case Box::RepeatForever:
                    outer = stage::RepeatForever::create(
                        stage::Sequence::createWithTwoActions(pair, stage::DelayTime::create(0.f)));
                    break;
            }
            // The tag goes on the container, not on the inner calls, so stopping by tag ends the
            // whole of it from within.
            outer->setTag(42);
            target->runAction(outer);
            // More frames than the stop needs, so that a repeat that carried on in a later frame
            // would show up in the counter.
            frames(3);
            EXPECT_EQ(after, 0);
            EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
            // With RemoveNode the target has already left its parent, so only the other three
            // cases need it taken out here.
            if (target->getParent()) target->removeFromParent();
        }
}

TEST_F(ActionStopping, AnActionMayStartAnotherOnItsTargetFromItsStop) {
    int starts = 0;
    auto* chained = keep(RecordingAction::create(0.f));
    node->runAction(CallAction::create([&] {
        ++starts;
        // Started from inside the running call in frame 1, so its only update comes in frame 2.
        // That is why two frames are stepped.
        node->runAction(chained);
    }));
    h.stepFrames(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(chained->updates, (std::vector<float>{1.f}));
}

TEST_F(ActionStopping, PausedTargetsKeepTheirActionsFrozen) {
    auto* action = RecordingAction::create(1.f);
    node->runAction(action);
    h.stepFrames(2);
    node->pause();
    h.stepFrames(5);
    // Five frames pass without an update. After resuming, a single frame adds a single step, so
    // the paused time is not caught up with extra steps.
    EXPECT_EQ(action->updates.size(), 2u);
    node->resume();
    h.stepFrames(1);
    EXPECT_EQ(action->updates.size(), 3u);
}

TEST_F(ActionStopping, RunningTheSameActionTwiceIsRefused) {
    auto* action = RecordingAction::create(1.f);
    node->runAction(action);
    node->runAction(action);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// ---- what an action refuses and what it accepts --------------------------------------------------

class ActionRules : public ActionTiming {
  protected:
    // The sink exists by the time this body runs, because member initialisers come first. In the
    // same way the destructor removes it before the member is destroyed.
    ActionRules() { stage::Log::addSink(logs); }
    ~ActionRules() override { stage::Log::removeSink(logs); }
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
};

TEST_F(ActionRules, OneActionOnTwoNodesIsRefusedWithAnErrorAndTheFirstRunsOn) {
    stage::Node* second = stage::Node::create();
    scene->addChild(second);
    auto* move = keep(stage::MoveBy::create(0.5f, Vec2(30.f, 0.f)));
    node->runAction(move);
    second->runAction(move);
    // Exactly one error, so the refusal is neither silent nor repeated, and its text points to
    // clone() as the way to use an action on several nodes.
    ASSERT_EQ(logs->lines(stage::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(logs->contains("clone()"));
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    // A move of 0.5 s needs 31 frames, so 40 are enough for it to end. The refused start must not
    // have disturbed it.
    frames(40);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30.f, 0.f), 1e-4f));
    EXPECT_EQ(second->getPosition(), Vec2::ZERO);
    // Once it has ended it may run again, on either node.
    second->runAction(move);
    frames(40);
    EXPECT_TRUE(second->getPosition().fuzzyEquals(Vec2(30.f, 0.f), 1e-4f));
    EXPECT_EQ(logs->lines(stage::LogLevel::Error).size(), 1u);
}

TEST_F(ActionRules, ANaNOrNegativeDurationCountsAsZeroAndIsLogged) {
    const float durations[] = {std::nanf(""), -1.f};
    for (float d : durations) {
        SCOPED_TRACE(d);
        // Cleared in each round, so that the single warning counted below belongs to this duration
        // alone.
        logs->clear();
        node->setPosition(Vec2::ZERO);
        auto* move = stage::MoveBy::create(d, Vec2(10.f, 20.f));
        EXPECT_EQ(move->getDuration(), 0.f);
        node->runAction(move);
        // With a duration of zero the whole distance is covered in the first step.
        EXPECT_EQ(framesUntilDone(), 1u);
        EXPECT_EQ(node->getPosition(), Vec2(10.f, 20.f));
        EXPECT_EQ(logs->lines(stage::LogLevel::Warning).size(), 1u);
        auto* delay = stage::DelayTime::create(1.f);
        delay->setDuration(d);
        EXPECT_EQ(delay->getDuration(), 0.f);
    }
    int fired = 0;
    node->schedule([&](float) { ++fired; }, std::nanf(""), "nan");
    frames(2);
    EXPECT_EQ(fired, 2);  // an interval of 0: every frame
}

TEST_F(ActionRules, AnActionRunAgainFromItsOwnCallbackStartsOverAfterThatStep) {
    int rounds = 0;
    stage::Sequence* loop = nullptr;
    loop = stage::Sequence::create({stage::MoveBy::create(0.1f, Vec2(1.f, 0.f)), stage::CallFunc::create([&] {
                                        // The first two rounds start the sequence again and the
                                        // third does not. A round of 0.1 s takes about 7 frames,
                                        // so 60 frames hold all three, and three moves of 1 add up
                                        // to x = 3.
                                        if (++rounds < 3) node->runAction(loop);
                                    })});
    keep(loop);
    node->runAction(loop);
    frames(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(3.f, 0.f), 1e-4f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(logs->lines(stage::LogLevel::Error).empty());
    // Run again, then stopped in the same call: the stop, asked last, wins.
    int calls = 0;
    stage::Sequence* once = nullptr;
    once = stage::Sequence::create({stage::MoveBy::create(0.1f, Vec2(1.f, 0.f)), stage::CallFunc::create([&] {
                                        ++calls;
                                        node->runAction(once);
                                        // Here the restart has only been asked for, as the current
                                        // step is still running. The stop has to cancel that
                                        // pending restart too, or calls would climb past 1.
                                        node->stopAction(once);
                                    })});
    keep(once);
    node->runAction(once);
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionStopping, AnActionThatRemovesAnotherNodeWithActionsIsSafe) {
    stage::Node* victim = stage::Node::create();
    scene->addChild(victim);
    auto* victimAction = RecordingAction::create(1.f);
    victim->runAction(victimAction);
    // A second action makes the removal clear a node that holds more than one.
    victim->runAction(RecordingAction::create(2.f));
    victimAction->retain();
    // The victim's element comes after the killer's in this frame's walk.
    node->runAction(CallAction::create([&] { victim->removeFromParent(); }));
    h.stepFrames(1);
    EXPECT_EQ(victimAction->stops, 1);
    // Either count passes: the test does not fix whether the victim was stepped before it was
    // removed, only that it was stepped at most once.
    EXPECT_TRUE(victimAction->updates.empty() || victimAction->updates.size() == 1u);
    // Steps on after the removal, so that anything the manager still held for the victim would be
    // walked again.
    h.stepFrames(2);
    victimAction->release();
}

}  // namespace
