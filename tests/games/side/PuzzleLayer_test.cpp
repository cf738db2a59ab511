/*
 * Hands pieces to the puzzle layer and checks the reward, the flights and the dialogs that follow.
 * The layer settles the count and the chips inside onPuzzle and leaves only the show to the clock,
 * so money is checked right after the call and visible pieces after time has passed. A stored flag
 * decides whether the first piece is explained, and it outlives the layer, while the count does
 * not: a new layer starts at 0 pieces.
 */
#include "games/puzzle/PuzzleLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SideFixture.h"
#include "games/puzzle/PuzzleCompleteDialog.h"
#include "games/puzzle/PuzzleDialog.h"
#include "games/side/SideDialogs.h"
#include "stage/sprites/Sprite.h"
#include "utils/comp/BMFontEx.h"

namespace {

const stage::Vec2 kSymbol(700, 600);
const float kPictureShow = 2.5f;  // the completed picture's flight, turn and stretch
const stage::Vec2 kQuit(1209, 1280 - 768.5f);
const stage::Vec2 kCancel(706, 1280 - 768.5f);
const float kDialogIn = 0.6f;

class PuzzleLayerTest : public SideFixture {
  protected:
    // Passing false does not clear the flag, it only leaves it as it stands. A second layer made
    // that way therefore sees what the first one stored.
    PuzzleLayer* make(bool explained = true) {
        if (explained) {
            stage::UserDefault::getInstance()->setBoolForKey("puzzledialog", true);
            stage::UserDefault::getInstance()->flush();
        }
        PuzzleLayer* layer = PuzzleLayer::create();
        scene->addChild(layer);
        return layer;
    }
    // The last argument is true, as in a paid spin; false stands for free spins, where the
    // explanation is held back.
    void collect(PuzzleLayer* layer, int pieces, int64_t bet = 100) {
        for (int i = 0; i < pieces; ++i) layer->onPuzzle(kSymbol, bet, true);
    }
    static int shownPieces(PuzzleLayer* layer) {
        int n = 0;
        // Pieces are numbered from 1, so the loop includes kPieces itself.
        for (int i = 1; i <= PuzzleLayer::kPieces; ++i) n += layer->getPiece(i)->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(PuzzleLayerTest, TheSeventhPiecePays200To599BetsOnceAsItArrives) {
    for (long seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        srand48(seed);
        PuzzleLayer* layer = make();
        // The balance grows from seed to seed, so the start is taken anew in each pass.
        const int64_t start = centre->getChips();
        int completed = 0;
        layer->completeCallback = [&completed] { ++completed; };
        // The result is 0 for a piece that brings up no dialog. The seventh piece returns 1, as
        // does a first piece that is explained.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(layer->onPuzzle(kSymbol, 100, true), 0);
        harness.advanceSeconds(0.8f);  // to the centre, a pause, into the slot
        EXPECT_EQ(shownPieces(layer), 6);
        EXPECT_EQ(centre->getChips(), start);

        EXPECT_EQ(layer->onPuzzle(kSymbol, 100, true), 1);
        // No frame has been stepped since the piece came, so the reward cannot depend on the
        // animation finishing.
        const int64_t reward = centre->getChips() - start;
        // A bet of 100 times 200 to 599 gives these limits, and a whole multiple of the bet leaves
        // no remainder.
        EXPECT_GE(reward, 20000);
        EXPECT_LE(reward, 59900);
        EXPECT_EQ(reward % 100, 0);
        EXPECT_EQ(storedChips(), start + reward);
        EXPECT_EQ(entriesOf("puzzle").back().chips, reward);
        EXPECT_EQ(layer->getCount(), 0);

        harness.advanceSeconds(kPictureShow);
        EXPECT_EQ(completed, 1);
        auto* dialog = harness.findByType<PuzzleCompleteDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getRewardLabel()->getTargetValue(), reward);
        EXPECT_EQ(shownPieces(layer), 0);
        EXPECT_EQ(centre->getChips(), start + reward);
        // Takes away the layer and its dialog, so the search by type in the next pass cannot find
        // the old one.
        scene->removeAllChildren();
    }
}

TEST_F(PuzzleLayerTest, AboutOneCompletionInTwentyPays400BetsOrMore) {
    srand48(5);
    const int draws = 40000;
    int big = 0;
    // With a bet of 1 the reward is the multiple itself. The tolerance of 0.006 is over five
    // standard errors at 40000 draws.
    for (int i = 0; i < draws; ++i) big += PuzzleLayer::drawReward(1) >= 400 ? 1 : 0;
    EXPECT_NEAR(big / static_cast<double>(draws), 0.05, 0.006);
}

TEST_F(PuzzleLayerTest, LeavingDuringThePictureKeepsTheReward) {
    PuzzleLayer* layer = make();
    const int64_t start = centre->getChips();
    collect(layer, 7, 50);
    harness.advanceSeconds(1.0f);
    const int64_t reward = centre->getChips() - start;
    // The smallest multiple, 200, at a bet of 50 is 10000, so the reward is already there one
    // second into the picture.
    EXPECT_GE(reward, 10000);
    layer->removeFromParent();  // the machine is left mid-animation
    harness.advanceSeconds(kPictureShow);
    EXPECT_EQ(centre->getChips(), start + reward);
    EXPECT_EQ(storedChips(), start + reward);
    EXPECT_EQ(harness.findByType<PuzzleCompleteDialog>(), nullptr);
}

TEST_F(PuzzleLayerTest, TheFirstPieceIsExplainedOncePerInstallation) {
    PuzzleLayer* layer = make(false);
    EXPECT_EQ(layer->onPuzzle(kSymbol, 100, true), 1);
    auto* dialog = harness.findByType<PuzzleDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCollectedLabel()->getCurrentValue(), 1);
    EXPECT_EQ(dialog->getTotalLabel()->getCurrentValue(), 7);
    stage::UserDefault::reset();  // only what was flushed survives
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("puzzledialog", false));

    // The piece waits at the centre until the dialog closes, then flies to its slot.
    harness.advanceSeconds(kDialogIn);
    EXPECT_EQ(shownPieces(layer), 0);
    harness.tap(stage::Vec2(940.5f, 1280 - 788));
    // Two taps reach the dialog, yet the single flight sound below shows that the piece was sent
    // off once.
    harness.tap(stage::Vec2(1466.5f, 1280 - 306.5f));
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(shownPieces(layer), 1);
    EXPECT_EQ(soundsNamed("icon_fly"), 1);
    layer->removeFromParent();

    // The next visit starts again at 0 pieces, without the dialog.
    PuzzleLayer* again = make(false);
    EXPECT_EQ(again->onPuzzle(kSymbol, 100, true), 0);
    harness.stepFrames(1);
    EXPECT_EQ(harness.findByType<PuzzleDialog>(), nullptr);
}

TEST_F(PuzzleLayerTest, AFirstPieceInFreeSpinsLeavesTheExplanationForLater) {
    PuzzleLayer* layer = make(false);
    EXPECT_EQ(layer->onPuzzle(kSymbol, 100, false), 0);
    EXPECT_EQ(harness.findByType<PuzzleDialog>(), nullptr);
    // The flag must stay unset when nothing was shown, or the player would never get the
    // explanation in a later paid spin.
    EXPECT_FALSE(stage::UserDefault::getInstance()->getBoolForKey("puzzledialog", false));
    layer->removeFromParent();
    PuzzleLayer* later = make(false);
    EXPECT_EQ(later->onPuzzle(kSymbol, 100, true), 1);
    EXPECT_NE(harness.findByType<PuzzleDialog>(), nullptr);
}

TEST_F(PuzzleLayerTest, LeavingWithPiecesAsksFirst) {
    // Six is the most that can be held, since a seventh piece completes the picture and empties
    // the count.
    for (int pieces = 0; pieces <= 6; ++pieces) {
        SCOPED_TRACE(pieces);
        PuzzleLayer* layer = make();
        collect(layer, pieces);
        int left = 0;
        layer->confirmLeave([&left] { ++left; });
        // With nothing to lose the callback runs inside confirmLeave, without a question;
        // otherwise it waits for the answer.
        if (pieces == 0) {
            EXPECT_EQ(left, 1);
            EXPECT_EQ(scene->getChildByTag(SideDialogs::kQuitTag), nullptr);
            layer->removeFromParent();
            continue;
        }
        EXPECT_EQ(left, 0);
        ASSERT_NE(scene->getChildByTag(SideDialogs::kQuitTag), nullptr);
        harness.advanceSeconds(kDialogIn);
        if (pieces == 3) {
            // Cancel stays on the machine.
            harness.tap(kCancel);
            harness.advanceSeconds(0.3f);
            EXPECT_EQ(scene->getChildByTag(SideDialogs::kQuitTag), nullptr);
            EXPECT_EQ(left, 0);
        } else {
            harness.tap(kQuit);
            // The second tap falls on a dialog that has been answered and must not leave again.
            harness.tap(kQuit);
            EXPECT_EQ(left, 1);
        }
        scene->removeAllChildren();
    }
}

}  // namespace
