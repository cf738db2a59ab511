// The automatic player of --autospin against a scene it drives through its interface only.
#include "AutoSpinner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "stage/base/Log.h"
#include "stage/testing/Harness.h"

namespace {

// A machine whose spins start on a tap and are over when the test says so.
class FakeMachine : public AutoSpinTarget {
  public:
    stage::Vec2 spinButtonPoint() const override { return {100, 100}; }
    bool isIdle() const override { return idle; }
    unsigned spinsStarted() const override { return started; }
    unsigned spinsOver() const override { return over; }
    bool rolling() const override { return reels; }
    bool waitingTap(stage::Vec2* at) override {
        if (dialog) *at = {500, 500};
        return dialog;
    }

    bool idle = true;
    bool dialog = false;
    bool reels = false;
    unsigned started = 0;
    unsigned over = 0;
};

class AutoSpinnerTest : public ::testing::Test {
  protected:
    void SetUp() override { stage::Log::setStderrEnabled(false); }
    void TearDown() override { stage::Log::setStderrEnabled(true); }

    // Steps the player at 60 steps a second until the predicate holds or the seconds run out.
    bool stepUntil(AutoSpinner& player, const std::function<bool()>& done, double seconds) {
        for (double end = now + seconds; now < end; now += 1.0 / 60) {
            player.step(now);
            if (done()) return true;
        }
        return done();
    }

    stage::testing::Harness harness;
    FakeMachine machine;
    double now = 0;
};

TEST_F(AutoSpinnerTest, LooksFirstThenTapsOncePerSpinAndFinishesWhenAllIsOver) {
    AutoSpinner player(&machine, 2);
    EXPECT_FALSE(stepUntil(
        player, [&] { return player.tapped() == 1; }, AutoSpinner::kDialogLook - 0.1));
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.tapped() == 1; }, 0.2));
    machine.started = 1;  // the tap started a spin
    machine.idle = false;
    EXPECT_FALSE(stepUntil(
        player, [&] { return player.tapped() == 2; }, 3));
    // Over, and a free spin it awarded rolls: it belongs to the tapped spin.
    machine.over = 1;
    machine.started = 2;
    EXPECT_FALSE(stepUntil(
        player, [&] { return player.tapped() == 2 || player.finished(); }, 1));
    machine.over = 2;
    machine.idle = true;
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.tapped() == 2; }, 0.5));
    machine.started = 3;
    machine.over = 3;
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.finished(); }, 0.5));
    EXPECT_EQ(player.tapped(), 2u);
    EXPECT_FALSE(player.stalled());
}

TEST_F(AutoSpinnerTest, TapsPastAWaitingDialogAfterLookingAtIt) {
    AutoSpinner player(&machine, 1);
    auto logs = std::make_shared<stage::CaptureLogSink>();
    stage::Log::addSink(logs);
    machine.idle = false;
    machine.dialog = true;
    auto passed = [&] { return logs->contains("autospin: past a dialog"); };
    EXPECT_FALSE(stepUntil(player, passed, AutoSpinner::kDialogLook - 0.1));
    EXPECT_TRUE(stepUntil(player, passed, 0.2));
    ASSERT_FALSE(stepUntil(
        player, [&] { return player.tapped() > 0; }, 3))
        << "no spin tap meanwhile";
    stage::Log::removeSink(logs);
    machine.dialog = false;
    machine.idle = true;
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.tapped() == 1; }, 2));
}

TEST_F(AutoSpinnerTest, ATapThatStartsNoSpinStallsTheRun) {
    AutoSpinner player(&machine, 3);
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.tapped() == 1; }, 2));
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.stalled(); }, AutoSpinner::kStartTimeout + 0.5));
    EXPECT_FALSE(player.finished());
    EXPECT_EQ(player.tapped(), 1u);
    EXPECT_EQ(player.report(), "autospin: 0 of 3 spins over; tap 1 started no spin");
}

// The closing line of a run cut short tells how far the spins got: a run that ends before a tap, while the
// reels roll or after they landed reads differently from a finished one.
TEST_F(AutoSpinnerTest, ReportsHowFarTheSpinsGot) {
    AutoSpinner player(&machine, 2);
    player.step(now);
    EXPECT_EQ(player.report(), "autospin: 0 of 2 spins over; the run ended before tap 1");
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.tapped() == 1; }, 2));
    const double tappedAt = now;
    EXPECT_EQ(player.report(), "autospin: 0 of 2 spins over; spin 1 had not started 0.00 s after its tap");
    machine.started = 1;
    machine.idle = false;
    machine.reels = true;
    now = tappedAt + 3.5;
    player.step(now);
    EXPECT_EQ(player.report(),
              "autospin: 0 of 2 spins over; the reels of spin 1 were still rolling 3.50 s after its tap");
    // Landed and reported, and a free spin it awarded is due.
    machine.reels = false;
    machine.over = 1;
    player.step(now += 1);
    EXPECT_EQ(player.report(),
              "autospin: 0 of 2 spins over; what followed spin 1 (free spins, dialogs, celebrations) was not "
              "over 4.50 s after its tap");
    machine.idle = true;
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.tapped() == 2; }, 2));
    EXPECT_EQ(player.report(), "autospin: 1 of 2 spins over; spin 2 had not started 0.00 s after its tap");
    machine.started = machine.over = 2;
    ASSERT_TRUE(stepUntil(
        player, [&] { return player.finished(); }, 1));
    EXPECT_EQ(player.report(), "autospin: 2 of 2 spins over");
}

}  // namespace
