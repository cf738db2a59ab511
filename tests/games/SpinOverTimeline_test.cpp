/*
 * Runs finished spins through the spin-over node frame by frame and checks which events come out,
 * in what order and when. A test fills a result and a configuration, hands both to the node and
 * steps the harness; the node's callback notes each event's code with the time taken from the
 * frame counter. The delays run as actions on the separate game node, so the timeline stops if
 * that node is cleaned up, while hearing the events depends on the spin-over node being on the
 * scene. A log sink gives a second record of the events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "games/SOHEvent.h"
#include "games/SpinOverNode.h"
#include "stage/base/Log.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace {

using Code = SOHEvent::EventCode;

struct Arrival {
    int code;
    float seconds;  // after the spin was handed over
};

// A game scene stand-in: a target node for the timing actions and a spin-over node whose callback
// records which event arrives on which frame.
class SpinOverTest : public ::testing::Test {
  protected:
    stage::testing::Harness harness;
    stage::Scene* scene = stage::Scene::create();
    stage::Node* game = stage::Node::create();
    SpinOverNode* spinOver = SpinOverNode::create();
    std::vector<Arrival> arrivals;
    // Counts frames over the whole test, not per runFor call, so arrival times share one zero
    // point.
    unsigned frame = 0;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

    void SetUp() override {
        stage::Log::addSink(logs);
        // Turns the frame number into seconds: an event on frame 30 at 60 frames a second is noted
        // as 0.5.
        spinOver->callback = [this](SOHEvent* event) {
            arrivals.push_back({event->getCode(), frame * harness.frameInterval()});
        };
        scene->addChild(game);
        scene->addChild(spinOver);
        harness.runScene(scene);
    }
    void TearDown() override { stage::Log::removeSink(logs); }

    void runFor(float seconds) {
        // The product is cut to whole frames: 0.25 s gives 15.
        unsigned frames = static_cast<unsigned>(seconds * 60.0f);
        for (unsigned i = 0; i < frames; ++i) {
            // Counted before the step, so that a callback fired inside the step sees the number of
            // the current frame.
            ++frame;
            harness.stepFrames(1);
        }
    }

    wwSOHConf conf() const {
        wwSOHConf c;
        c.target = game;
        c.fs_max = 10;
        return c;
    }
};

korvel::wwResultConf spinOfType(int type) {
    korvel::wwResultConf result;
    result.spin.type = type;
    return result;
}

// The rows use spin type 1 for a normal spin, 2 for an auto spin and 3 for a free spin. Expected
// times add up: events are due from 0.5 s on, and a celebration holds back the next event, five of
// a kind by 4 s, a mega win by 6 s, free spins and a puzzle by 3 s each. So a five of a kind at
// 0.5 s puts the mega win at 4.5 s and a puzzle after it at 10.5 s. A plain win moves the next
// auto or free spin from 0.5 s to 3 s.
struct TimelineCase {
    const char* name;
    int spinType;
    bool levelUp, stopAuto, megaWin, won, bonus, puzzle, fiveOfKind;
    int fs;
    // Must not be empty, because the test takes its last entry to decide how long to run.
    std::vector<Arrival> expected;
};

// One case a line.
// clang-format off
const TimelineCase kTimelines[] = {
    // name, type, level up, stop auto, mega, won, bonus, puzzle, five, fs
    {"NormalSmallWin", 1, false, false, false, true, false, false, false, 0, {{Code::STOP_NORMALSPIN, 0.5f}}},
    {"NormalNothing", 1, false, false, false, false, false, false, false, 0, {{Code::STOP_NORMALSPIN, 0.5f}}},
    {"AutoNoWin", 2, false, false, false, false, false, false, false, 0, {{Code::SPIN_AUTO, 0.5f}}},
    {"AutoWin", 2, false, false, false, true, false, false, false, 0, {{Code::SPIN_AUTO, 3.0f}}},
    {"AutoLevelUp", 2, true, false, false, false, false, false, false, 0, {{Code::STOP_AUTOSPIN, 0.5f}, {Code::SHOW_LEVELUP, 0.5f}}},
    {"AutoStopAsked", 2, false, true, false, true, false, false, false, 0, {{Code::STOP_AUTOSPIN, 0.5f}}},
    {"NormalFiveOfKindAndMegaWin", 1, false, false, true, true, false, false, true, 0, {{Code::STOP_NORMALSPIN, 0.5f}, {Code::SHOW_FIVEAKIND, 0.5f}, {Code::SHOW_MEAGAWIN, 4.5f}}},
    {"NormalAwardsFreeSpins", 1, false, false, false, false, false, false, false, 10, {{Code::STOP_NORMALSPIN, 0.5f}, {Code::SHOW_FREESPIN, 0.5f}, {Code::SPIN_FS, 3.5f}}},
    {"AutoAwardsFreeSpins", 2, false, false, false, true, false, false, false, 10, {{Code::STOP_AUTOSPIN, 0.5f}, {Code::SHOW_FREESPIN, 0.5f}, {Code::SPIN_FS, 3.5f}}},
    {"FreeSpinMidSeries", 3, false, false, false, false, false, false, false, 5, {{Code::SPIN_FS, 0.5f}}},
    {"FreeSpinMidSeriesWin", 3, false, false, false, true, false, false, false, 5, {{Code::SPIN_FS, 3.0f}}},
    {"LastFreeSpin", 3, false, false, false, true, false, false, false, 0, {{Code::STOP_FREESPIN, 0.5f}}},
    {"BonusDuringAutoSpin", 2, false, false, false, true, true, false, false, 0, {{Code::STOP_AUTOSPIN, 0.5f}, {Code::SHOW_BONUSGAME, 0.5f}}},
    {"LevelUpDuringFreeSpinsWaits", 3, true, false, false, false, false, false, false, 4, {{Code::SPIN_FS, 0.5f}}},
    {"LevelUpShownAfterLastFreeSpin", 3, true, false, false, false, false, false, false, 0, {{Code::STOP_FREESPIN, 0.5f}, {Code::SHOW_LEVELUP, 0.5f}}},
    {"MegaWinAloneKeepsAutoSpinning", 2, false, false, true, true, false, false, false, 0, {{Code::SHOW_MEAGAWIN, 0.5f}, {Code::SPIN_AUTO, 6.5f}}},
    {"PuzzleInNormalSpin", 1, false, false, false, false, false, true, false, 0, {{Code::STOP_NORMALSPIN, 0.5f}, {Code::PUZZLE_PAUSE, 0.5f}}},
    {"PuzzleEndsAutoSpin", 2, false, false, false, false, false, true, false, 0, {{Code::STOP_AUTOSPIN, 0.5f}, {Code::PUZZLE_PAUSE, 0.5f}}},
    // Equal priorities keep the order their conditions were checked in: bonus before level-up.
    {"EverythingInAutoSpin", 2, true, false, true, true, true, true, true, 0, {{Code::STOP_AUTOSPIN, 0.5f}, {Code::SHOW_FIVEAKIND, 0.5f}, {Code::SHOW_MEAGAWIN, 4.5f}, {Code::PUZZLE_PAUSE, 10.5f}, {Code::SHOW_BONUSGAME, 13.5f}, {Code::SHOW_LEVELUP, 13.5f}}},
    {"BonusInFreeSpinKeepsSeriesGoing", 3, false, false, false, true, true, false, false, 6, {{Code::SHOW_BONUSGAME, 0.5f}, {Code::SPIN_FS, 0.5f}}},
};
// clang-format on

void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class SpinOverTimelineTest : public SpinOverTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(SpinOverTimelineTest, PostsTheDueEventsInOrderAtTheirTimes) {
    const TimelineCase& c = GetParam();
    korvel::wwResultConf result = spinOfType(c.spinType);
    result.result.five_of_kind = c.fiveOfKind;
    wwSOHConf sc = conf();
    sc.level_up = c.levelUp;
    sc.stop_auto = c.stopAuto;
    sc.mega_win = c.megaWin;
    sc.won = c.won;
    sc.bonus = c.bonus;
    sc.puzzle = c.puzzle;
    sc.fs = c.fs;
    spinOver->handle(result, sc);
    // Runs 8 s past the last expected event, longer than the longest hold of 6 s, so that a
    // surplus event would still arrive and be counted.
    runFor(c.expected.back().seconds + 8.0f);

    ASSERT_EQ(arrivals.size(), c.expected.size());
    for (size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrivals[i].code, c.expected[i].code);
        // The delay's first frame does not advance time, so an event lands on the frame after its time.
        EXPECT_NEAR(arrivals[i].seconds, c.expected[i].seconds, 1.5f / 60.0f);
        // The log must hold one line for each expected event of this code, which checks the events
        // apart from the callback.
        EXPECT_EQ(
            logs->count("event:" + SOHEvent::textOf(c.expected[i].code)),
            static_cast<size_t>(std::count_if(c.expected.begin(), c.expected.end(), [&](const Arrival& a) {
                return a.code == c.expected[i].code;
            })));
    }
    EXPECT_TRUE(logs->contains("conf.fs:" + std::to_string(c.fs) + ", conf.fs_max:10"));
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Examples, SpinOverTimelineTest, ::testing::ValuesIn(kTimelines),
                         [](const ::testing::TestParamInfo<TimelineCase>& info) { return info.param.name; });

TEST_F(SpinOverTest, SeveralFiveOfAKindStepsQueueTheCelebrationOnce) {
    korvel::wwResultConf result = spinOfType(1);
    result.spin.extra = 2;  // a cascade: every step is checked
    // Steps 0 and 2 have five of a kind and step 1 does not, so queueing one celebration per step
    // would give three events instead of two.
    result.results.resize(3);
    result.results[0].five_of_kind = true;
    result.results[2].five_of_kind = true;
    spinOver->handle(result, conf());
    runFor(10.0f);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].code, Code::STOP_NORMALSPIN);
    EXPECT_EQ(arrivals[1].code, Code::SHOW_FIVEAKIND);
    EXPECT_EQ(logs->count("have 5 a kind in the spin"), 1u);
}

TEST(SpinOverNodeFiveOfAKind, ChecksTheStepsOnlyForACascade) {
    korvel::wwResultConf single = spinOfType(1);
    single.results.resize(1);
    single.results[0].five_of_kind = true;  // ignored: not a cascade
    EXPECT_FALSE(SpinOverNode::isFiveaKind(single));
    single.result.five_of_kind = true;
    EXPECT_TRUE(SpinOverNode::isFiveaKind(single));

    korvel::wwResultConf cascade = spinOfType(2);
    // A value of 2 makes the result a cascade, so the steps in results decide and the single
    // result is passed over.
    cascade.spin.extra = 2;
    cascade.result.five_of_kind = true;  // ignored: the steps tell
    cascade.results.resize(2);
    EXPECT_FALSE(SpinOverNode::isFiveaKind(cascade));
    cascade.results[1].five_of_kind = true;
    EXPECT_TRUE(SpinOverNode::isFiveaKind(cascade));
}

TEST_F(SpinOverTest, TargetRemovedWithCleanupPostsNoMoreEvents) {
    wwSOHConf sc = conf();
    sc.mega_win = true;
    spinOver->handle(spinOfType(2), sc);  // mega win at 0.5 s, next auto spin at 6.5 s
    runFor(1.0f);
    ASSERT_EQ(arrivals.size(), 1u);
    // The spin-over node stays on the scene and would still hear an event, so the silence
    // afterwards, up to 9 s, comes from the cleanup of the target's actions.
    game->removeFromParentAndCleanup(true);
    runFor(8.0f);
    EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(SpinOverTest, LeavingTheScreenLogsAndStopsListening) {
    // The scene's reference goes away with the removal, so this one keeps the node alive until it
    // is added again.
    spinOver->retain();
    spinOver->removeFromParentAndCleanup(true);
    EXPECT_TRUE(logs->contains(">> on exit"));
    // Events still posted by the target's actions reach nobody, and handing over does nothing.
    spinOver->handle(spinOfType(1), conf());
    runFor(1.0f);
    EXPECT_TRUE(arrivals.empty());

    // Back on screen (as after a pushed bonus scene is popped) it listens again.
    scene->addChild(spinOver);
    spinOver->release();
    spinOver->handle(spinOfType(1), conf());
    runFor(1.0f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].code, Code::STOP_NORMALSPIN);
}

TEST_F(SpinOverTest, HandlesEveryResultOnItsOwnTimeline) {
    spinOver->handle(spinOfType(2), conf());  // next auto spin at 0.5 s
    runFor(0.25f);
    // The second result is handed over 0.25 s in and waits its own 0.5 s, so it ends at 0.75 s
    // without cancelling or delaying the first.
    spinOver->handle(spinOfType(1), conf());  // a tapped spin, stopped at 0.75 s
    runFor(1.0f);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].code, Code::SPIN_AUTO);
    EXPECT_NEAR(arrivals[0].seconds, 0.5f, 1.5f / 60.0f);
    EXPECT_EQ(arrivals[1].code, Code::STOP_NORMALSPIN);
    EXPECT_NEAR(arrivals[1].seconds, 0.75f, 1.5f / 60.0f);
}

}  // namespace
