// The side games as the game scene opens them: the war road beside the reels, the bonus intro and
// game after bonus symbols, machine 2's puzzle pieces and its question before leaving.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "data/Ledger.h"
#include "games/Game2.h"
#include "games/bonus/Bonus1.h"
#include "games/bonus/BonusDialog.h"
#include "games/puzzle/PuzzleDialog.h"
#include "games/puzzle/PuzzleLayer.h"
#include "games/side/SideDialogs.h"
#include "games/war/WarLayer.h"
#include "lobby/Title.h"
#include "stage/scene/Director.h"
#include "stage/ui/ScissorNode.h"

namespace gametest {
namespace {

// Searches only the newest Ledger::kKept entries and wants the whole reason to match; each
// comparison adds 1 or 0 to the count.
size_t entriesOf(const std::string& reason) {
    size_t n = 0;
    for (const LedgerEntry& entry : Ledger::latest(Ledger::kKept)) n += entry.reason == reason;
    return n;
}

TEST_F(GameFixture, EveryMachineHasItsWarRoadBesideTheReels) {
    for (int machine : {1, 4}) {
        SCOPED_TRACE(machine);
        open(machine);
        WarLayer* war = game->getWarLayer();
        ASSERT_NE(war, nullptr);
        EXPECT_TRUE(war->isVisible());
        // The lower edge is 1280 - 1164 = 116, so the strip reaches up to 1211.
        EXPECT_EQ(war->getClip()->getClippingRegion(), stage::Rect(-4, 1280 - 1164, 260, 1095));
        EXPECT_NE(war->getRoadView(), nullptr);
    }
}

TEST_F(GameFixture, BonusSymbolsPlayTheIntroThenThePickABoxGameAtTheSpinsBet) {
    // Three of the five strings hold a 13, each at a different place, and that is enough to start
    // the bonus.
    open(1, {"13,1,2,3", "4,13,6,7", "1,2,13,4", "5,6,7,8", "9,9,9,9"});
    tapSpin();
    ASSERT_TRUE(landed(1));
    ASSERT_TRUE(stepUntil([&] { return harness.findByType<BonusDialog>() != nullptr; }, 5));
    ASSERT_TRUE(stepUntil([&] { return harness.findByType<Bonus1>() != nullptr; }, 5));
    Bonus1* bonus = harness.findByType<Bonus1>();
    EXPECT_EQ(bonus->getBetPerLine(), game->getStake().betPerLine);
    EXPECT_FALSE(game->isIdle()) << "the machine waits under the bonus game";
    EXPECT_TRUE(centre->pendingBonus().has_value()) << "kept until the game has paid its picks";
    ASSERT_TRUE(playUntilIdle());
    // The three picks are booked one by one, not as a single sum at the end.
    EXPECT_EQ(entriesOf("bonus"), 3u);
    EXPECT_FALSE(centre->pendingBonus().has_value());
    EXPECT_EQ(harness.runningScene(), game->getParent()->getParent());
}

TEST_F(GameFixture, ABonusGameCutShortGoesOnAtTheMachinesNextEntryWithThePicksLeft) {
    open(1, {"13,1,2,3", "4,13,6,7", "1,2,13,4", "5,6,7,8", "9,9,9,9"});
    tapSpin();
    ASSERT_TRUE(landed(1));
    Bonus1* bonus = nullptr;
    // The assignment looks the game up anew at each try, and while it is null the condition ends
    // before isReady() is reached. The same form is needed after the restart, when the old pointer
    // no longer leads to a running game.
    ASSERT_TRUE(stepUntil([&] { return (bonus = harness.findByType<Bonus1>()) && bonus->isReady(); }, 10));
    stage::Vec2 box;
    ASSERT_TRUE(game->waitingTap(&box));
    harness.tap(box);
    const int64_t first = bonus->getTotal();
    ASSERT_GT(first, 0);

    // The run ends in the middle of the game; the next run reads the store and enters the machine.
    harness.director()->popScene();
    harness.stepFrames(2);
    // Replaces what the centre holds in memory by the stored state, so the checks below count only
    // what had been saved before the cut.
    centre->_read();
    const int64_t atCrash = centre->getChips();
    open(1);
    ASSERT_TRUE(stepUntil([&] { return harness.findByType<BonusDialog>() != nullptr; }, 5));
    ASSERT_TRUE(stepUntil([&] { return (bonus = harness.findByType<Bonus1>()) && bonus->isReady(); }, 10));
    // One of the three picks was spent before the cut; its win is expected back in the total as
    // well.
    EXPECT_EQ(bonus->getPicksLeft(), 2);
    EXPECT_EQ(bonus->getTotal(), first);
    ASSERT_TRUE(playUntilIdle());

    int64_t credited = 0;
    size_t picks = 0;
    for (const LedgerEntry& entry : Ledger::latest(Ledger::kKept)) {
        if (entry.reason != "bonus") continue;
        credited += entry.chips;
        ++picks;
    }
    EXPECT_EQ(picks, 3u);
    // The first pick was stored when it was made, so atCrash already holds it, while credited adds
    // up all three. With picks of 300, 200 and 500 the balance has to rise by 1000 - 300 = 700;
    // paying the first one again would raise it by 1000.
    EXPECT_EQ(centre->getChips(), atCrash + credited - first);
    EXPECT_FALSE(centre->pendingBonus().has_value());
    EXPECT_EQ(harness.runningScene(), game->getParent()->getParent());
}

TEST_F(GameFixture, APuzzlePieceOfMachineTwoIsExplainedOnceAndLeavingAsksFirst) {
    open(2, {"14,1,2,3", "4,5,6,7", "1,2,3,4", "5,6,7,8", "9,9,9,9"});
    auto* machine = dynamic_cast<Game2*>(game);
    // The cast gives null for a machine of another class, and the assert then ends the test before
    // the pointer is used.
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->getPuzzleLayer(), nullptr);
    tapSpin();
    ASSERT_TRUE(landed(1));
    // The single 14 among the symbols is the one piece counted.
    EXPECT_EQ(machine->getPuzzleLayer()->getCount(), 1);
    EXPECT_NE(harness.findByType<PuzzleDialog>(), nullptr);
    EXPECT_TRUE(game->isPuzzle()) << "the explanation ends automatic spinning";
    ASSERT_TRUE(playUntilIdle());
    EXPECT_EQ(harness.findByType<PuzzleDialog>(), nullptr);

    // Home with a piece collected asks; cancel keeps the machine.
    harness.tap(game->getTitle()->getHomeButton()->convertToWorldSpaceAR(stage::Vec2()));
    harness.stepFrames(2);
    // The question is found by its tag among the game's children, and no scene change may be
    // waiting while it is still unanswered.
    EXPECT_NE(game->getChildByTag(SideDialogs::kQuitTag), nullptr);
    EXPECT_FALSE(harness.director()->hasPendingScene());
}

}  // namespace
}  // namespace gametest
