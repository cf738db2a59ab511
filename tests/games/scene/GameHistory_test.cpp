/*
 * Plays machine 1 headless and checks what the player is later told about that play: the winning
 * lines recalled for a past spin, and the reminder of the time played and the coins won or lost.
 * Session time comes from the fixture's own clock, which moves only when a test calls play, while
 * the harness runs the frames in which the scene can notice that a reminder is due. A test
 * therefore moves the clock first and then steps frames. The reminder tests start the session
 * before they open the machine.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "data/Ledger.h"
#include "data/PlayReminder.h"
#include "data/PlaySession.h"
#include "data/SpinHistory.h"
#include "dialogs/history/HistoryDialog.h"
#include "dialogs/history/HistoryWindow.h"
#include "dialogs/history/PlayReminderDialog.h"
#include "games/MachineCatalogue.h"
#include "stage/labels/Label.h"

namespace {

class GameHistoryTest : public gametest::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        HistoryWindow::setMachineLook(&MachineCatalogue::presentation);
        // The session is shared by the whole process and the clock reads this fixture's field, so
        // TearDown has to take it away before the fixture is gone.
        PlaySession::instance().setClock([this] { return now; });
    }
    void TearDown() override {
        PlaySession::instance().setClock(nullptr);
        GameFixture::TearDown();
    }
    void play(double minutes) { now += minutes * 60; }
    // Looks only at direct children of the game and skips a reminder on its way out, so one just
    // answered counts as gone while it is still closing.
    PlayReminderDialog* reminder() const {
        for (stage::Node* child : game->getChildren()) {
            auto* found = dynamic_cast<PlayReminderDialog*>(child);
            if (found && !found->isDismissing()) return found;
        }
        return nullptr;
    }
    void tapCentre(stage::Node* node) {
        const stage::Size size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2)));
    }

    // In seconds: play(29.9) adds 1794 and brings it to 6794, six seconds short of a 30-minute
    // reminder.
    double now = 5000;
};

TEST_F(GameHistoryTest, TheLinesRecalledAreTheLinesTheMachineDrew) {
    ASSERT_TRUE(open(1, gametest::kPaying));
    tapSpin();
    SlotMachineRollDown* view = game->getMachineView();
    ASSERT_TRUE(stepUntil([&] { return view->win_lines.size() == 4; }));
    const std::vector<korvel::wwPayline> drawn = view->win_lines;
    ASSERT_TRUE(playUntilIdle());

    HistoryDialog* history = HistoryDialog::create();
    game->addChild(history, Game::kDialogZ);
    history->showSpin(0);
    ASSERT_NE(history->getWindow(), nullptr);
    const std::vector<korvel::wwPayline>& recalled = history->getWindow()->getLines();
    ASSERT_EQ(recalled.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(recalled[i].indexs, drawn[i].indexs) << i;
        EXPECT_EQ(recalled[i].color.r, drawn[i].color.r) << i;
        EXPECT_EQ(recalled[i].color.g, drawn[i].color.g) << i;
        EXPECT_EQ(recalled[i].color.b, drawn[i].color.b) << i;
    }
    EXPECT_EQ(SpinHistory::latest(1).front().win, game->getLastWin());
}

TEST_F(GameHistoryTest, TheReminderIsDueAtThirtyMinutesAndShownOnlyWhenTheMachineIsIdle) {
    PlaySession::instance().start();
    PlayReminder::setMinutes(30);
    ASSERT_TRUE(open(1, gametest::kPlain));
    play(29.9);
    harness.advanceSeconds(2);
    EXPECT_EQ(reminder(), nullptr) << "not yet due";

    tapSpin();
    harness.advanceSeconds(0.5f);
    ASSERT_TRUE(game->rolling());
    // 30.1 minutes in all, so from here only the turning reels hold the reminder back.
    play(0.2);
    harness.advanceSeconds(2);
    EXPECT_EQ(reminder(), nullptr) << "due, but the reels are turning";
    ASSERT_TRUE(stepUntil([&] { return reminder() != nullptr; }, 15));
    EXPECT_EQ(game->spinsOver(), 1u);

    const int64_t coins = PlaySession::instance().coinsWonOrLost();
    int64_t ledgerSum = 0;
    for (const LedgerEntry& entry : Ledger::since(PlaySession::instance().firstSeq()))
        ledgerSum += entry.chips;
    EXPECT_EQ(coins, ledgerSum) << "a spin that paid nothing: its stake";
    // The plain reels pay nothing, so one spin leaves the session down by exactly its total bet.
    EXPECT_EQ(coins, -game->getTotalBet());
    EXPECT_EQ(reminder()->getPlayedLabel()->getString(), "You have played 30 minutes.");
    EXPECT_EQ(reminder()->getCoinsLabel()->getString(), PlayReminderDialog::coinsText(coins));

    tapCentre(reminder()->getKeepButton());
    harness.advanceSeconds(1);
    EXPECT_EQ(reminder(), nullptr);
    EXPECT_TRUE(game->isIdle());
    EXPECT_EQ(game->spinsStarted(), 1u) << "keep playing starts no spin of its own";
    play(20);
    harness.advanceSeconds(2);
    EXPECT_EQ(reminder(), nullptr) << "the next one is 30 minutes on";
}

TEST_F(GameHistoryTest, AnAutomaticSeriesPausesWhileTheReminderShowsAndGoesOnAfter) {
    PlaySession::instance().start();
    PlayReminder::setMinutes(30);
    ASSERT_TRUE(open(1, gametest::kPlain));
    game->menuSpinNorLong(nullptr);
    ASSERT_TRUE(landed(1));
    play(31);
    ASSERT_TRUE(stepUntil([&] { return reminder() != nullptr; }, 15));
    EXPECT_TRUE(game->isAutoSpinHeld());
    // Read once the reminder is up rather than taken as 1, since the series may have started
    // another spin before the machine let the reminder show.
    const unsigned started = game->spinsStarted();
    harness.advanceSeconds(8);
    EXPECT_EQ(game->spinsStarted(), started) << "no automatic spin under the reminder";

    tapCentre(reminder()->getKeepButton());
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(game->spinsStarted(), started + 1) << "the series goes on";
    EXPECT_FALSE(game->isAutoSpinHeld());
    // Ends the series; while it went on, each spin would be followed by the next and the wait for
    // idle could run out.
    game->menuSpinAuto(nullptr);
    EXPECT_TRUE(playUntilIdle());
}

TEST_F(GameHistoryTest, BackToTheLobbyLeavesTheMachine) {
    PlaySession::instance().start();
    PlayReminder::setMinutes(60);
    ASSERT_TRUE(open(1, gametest::kPlain));
    // Exactly the set 60 minutes: the reminder is due on reaching the limit, not only past it.
    play(60);
    ASSERT_TRUE(stepUntil([&] { return reminder() != nullptr; }, 3));
    // Kept only to compare addresses; the scene may be gone by then, so it must not be used
    // through this pointer.
    stage::Scene* machine = stage::Director::getInstance()->getRunningScene();
    tapCentre(reminder()->getLobbyButton());
    harness.advanceSeconds(1.5f);
    EXPECT_NE(stage::Director::getInstance()->getRunningScene(), machine);
}

TEST_F(GameHistoryTest, OffByDefaultNoReminderEver) {
    PlaySession::instance().start();
    ASSERT_TRUE(open(1, gametest::kPlain));
    play(240);
    harness.advanceSeconds(3);
    EXPECT_EQ(reminder(), nullptr);
}

}  // namespace
