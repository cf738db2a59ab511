/*
 * Plays the red-or-black double-up through its buttons and checks when a prize grows, when it is
 * paid and that it is paid once. The fixture pushes the game over the machine's scene and picks a
 * right or wrong colour by looking at the next card, so results don't depend on the shuffle. A
 * guess changes the prize at the tap, but chips move only when the game ends, by the fifth right
 * guess or by taking. Tests therefore let a card finish before the next tap, except where they tap
 * early on purpose.
 */
#include "games/double/DoubleGame.h"

#include <gtest/gtest.h>

#include "SideFixture.h"
#include "games/double/CardEx.h"
#include "games/side/SideDialogs.h"
#include "stage/scene/Director.h"
#include "stage/scene/FiniteTimeAction.h"
#include "utils/comp/BMFontEx.h"

namespace {

// Button centres in scene coordinates. The two colours share a height, 1280 - 903.5 = 376.5.
const stage::Vec2 kRed(346, 1280 - 903.5f);
const stage::Vec2 kBlack(1588, 1280 - 903.5f);
const stage::Vec2 kTake(212.5f, 1280 - 547);
const float kCardTime = 3.3f;  // the last card aside, the next one in, its flip and a pause

class DoubleGameTest : public SideFixture {
  protected:
    // The chips are read before the scene is pushed. The spin key names the spin the win came
    // from, and the pay is tied to it.
    DoubleGame* open(int64_t win, const std::string& spinKey = "") {
        start = centre->getChips();
        harness.director()->pushScene(DoubleGame::scene(win, spinKey));
        harness.stepFrames(1);
        return harness.findByType<DoubleGame>();
    }
    // The colour of the next card to be played, or the other one.
    static stage::Vec2 guess(DoubleGame* game, bool right) {
        // The number of cards played is also the index of the next card. Comparing two truths
        // covers both wishes: a black card with right false gives false == false, so red is
        // tapped, which is the wrong guess. It needs a card still to play.
        const int value = game->getCards()[static_cast<size_t>(game->getCardsPlayed())]->getValue();
        return (value == CardEx::kRed) == right ? kRed : kBlack;
    }
    bool popped() const {
        return harness.director()->getSceneStackSize() == 1 && harness.runningScene() == scene;
    }
    bool winShown(DoubleGame* game) const { return game->getChildByTag(SideDialogs::kWinTag) != nullptr; }

    int64_t start = 0;
};

TEST_F(DoubleGameTest, FiveRightGuessesPay32TimesTheWinAndEndByThemselves) {
    DoubleGame* game = open(1000);
    // The offer is twice the win, while the prize counter stays at 0: nothing has been won here
    // before the first right guess.
    EXPECT_EQ(game->getNextPrizeCounter()->getCurrentValue(), 2000);
    EXPECT_EQ(game->getPrizeCounter()->getCurrentValue(), 0);
    int64_t prize = 1000;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        harness.tap(guess(game, true));
        prize *= 2;
        // The prize is settled at the tap, before the card has turned. Starting from 1000 it runs
        // 2000, 4000, 8000, 16000, 32000.
        EXPECT_EQ(game->getPrize(), prize);
        harness.advanceSeconds(kCardTime);
        EXPECT_EQ(game->getNextPrizeCounter()->getCurrentValue(), 2 * prize);
        EXPECT_EQ(game->getPrizeCounter()->getTargetValue(), prize);
        // Nothing is paid until the game ends.
        if (i < 4) {
            // The fifth round is left out because by then the game has ended by itself and paid.
            EXPECT_EQ(centre->getChips(), start);
        }
    }
    EXPECT_EQ(prize, 32000);
    EXPECT_EQ(centre->getChips(), start + 32000);
    ASSERT_EQ(entriesOf("doubleup").size(), 1u);
    EXPECT_EQ(entriesOf("doubleup").front().chips, 32000);
    EXPECT_EQ(storedChips(), start + 32000);
    EXPECT_TRUE(winShown(game));
    EXPECT_EQ(soundsNamed("sfx/coins_get_long"), 5);

    // The end: taps change nothing, and the scene returns to the machine after 4 s.
    harness.tap(kTake);
    harness.tap(kRed);
    EXPECT_EQ(centre->getChips(), start + 32000);
    harness.advanceSeconds(4.1f);
    EXPECT_TRUE(popped());
    EXPECT_EQ(centre->getChips(), start + 32000);
}

// However a second game for the same spin came about, its pay is the spin's, credited once.
TEST_F(DoubleGameTest, ASecondGameForTheSameSpinPaysNothing) {
    // Each open() moves the fixture's baseline, so a separate one spans both games: 500 doubled
    // adds 1000 once, and the second game adds nothing.
    const int64_t before = centre->getChips();
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        DoubleGame* played = open(500, "spin 41");
        harness.tap(guess(played, true));
        harness.advanceSeconds(kCardTime);
        harness.tap(kTake);
        harness.advanceSeconds(4.1f);
        // Stops the test if the first game is still on the stack, since the next one would be
        // pushed over it.
        ASSERT_TRUE(popped());
    }
    EXPECT_EQ(centre->getChips(), before + 1000);
    ASSERT_EQ(entriesOf("doubleup").size(), 1u);
    // The ledger reference carries the spin key, which is what tells a repeated pay from a new
    // one.
    EXPECT_EQ(entriesOf("doubleup").front().ref, "doubleup:spin 41");
    DoubleGame* other = open(500, "spin 42");
    harness.tap(guess(other, true));
    harness.advanceSeconds(kCardTime);
    harness.tap(kTake);
    EXPECT_EQ(centre->getChips(), before + 2000) << "another spin's double-up pays";
}

TEST_F(DoubleGameTest, AWrongFirstGuessPaysNothingAndEndsAfterTheFlip) {
    DoubleGame* game = open(1000);
    harness.tap(guess(game, false));
    EXPECT_EQ(game->getPrize(), 0);
    // The prize is already 0 after the tap, but the game is over only once the card has turned.
    harness.advanceSeconds(kCardTime);
    EXPECT_TRUE(game->isOver());
    EXPECT_FALSE(winShown(game));
    EXPECT_EQ(soundsNamed("sfx/lose"), 1);
    harness.tap(kTake);
    harness.advanceSeconds(4.1f);
    EXPECT_TRUE(popped());
    EXPECT_EQ(centre->getChips(), start);
    EXPECT_TRUE(entriesOf("doubleup").empty());
    // Still one: taking after the loss neither pays nor plays the sound again.
    EXPECT_EQ(soundsNamed("sfx/lose"), 1);
}

TEST_F(DoubleGameTest, TakeBeforeAGuessPaysNothing) {
    DoubleGame* game = open(1000);
    harness.tap(kTake);
    EXPECT_EQ(soundsNamed("sfx/lose"), 1);
    // The game is over: a guess now plays no card.
    harness.tap(kRed);
    // The tapped colour doesn't matter, as the finished game must not turn a card at all.
    EXPECT_EQ(game->getCardsPlayed(), 0);
    harness.advanceSeconds(4.1f);
    EXPECT_TRUE(popped());
    EXPECT_EQ(centre->getChips(), start);
}

TEST_F(DoubleGameTest, TakeAfterTwoRightGuessesPaysTheirPrizeOnce) {
    DoubleGame* game = open(750);
    harness.tap(guess(game, true));
    harness.advanceSeconds(kCardTime);
    harness.tap(guess(game, true));
    harness.advanceSeconds(kCardTime);
    harness.tap(kTake);
    harness.tap(kTake);
    // Two doublings of 750 make 3000; the second take adds nothing.
    EXPECT_EQ(centre->getChips(), start + 3000);
    EXPECT_TRUE(winShown(game));
    harness.advanceSeconds(4.1f);
    EXPECT_TRUE(popped());
    EXPECT_EQ(centre->getChips(), start + 3000);
}

TEST_F(DoubleGameTest, TapsInOneFrameOrDuringACardPlayOneCard) {
    DoubleGame* game = open(1000);
    // Kept in a variable because guess() would look at the following card once this one counts as
    // played.
    const stage::Vec2 at = guess(game, true);
    for (int i = 0; i < 3; ++i) {
        harness.touchDown(at);
        harness.touchUp(at);
    }
    harness.stepFrames(1);
    EXPECT_EQ(game->getCardsPlayed(), 1);
    // The blocker child is there while a card plays and gone when the next guess is allowed.
    EXPECT_NE(game->getChildByTag(DoubleGame::kBlockerTag), nullptr);
    harness.advanceSeconds(0.5f);
    // Both colours and the take button are tried while the card is moving, so a tap that got
    // through would show as a second card or an ended game.
    harness.tap(kBlack);
    harness.tap(kTake);
    harness.advanceSeconds(1.5f);
    harness.tap(kRed);
    EXPECT_EQ(game->getCardsPlayed(), 1);
    EXPECT_FALSE(game->isOver());
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(game->getChildByTag(DoubleGame::kBlockerTag), nullptr);
    harness.tap(guess(game, true));
    EXPECT_EQ(game->getCardsPlayed(), 2);
}

TEST_F(DoubleGameTest, TakeInTheFrameOfTheLastGuessPaysOnce) {
    // Four right guesses bring 100 to 1600 and the fifth to 3200. Taking in the same frame must
    // neither pay the 1600 nor add a second payment.
    DoubleGame* game = open(100);
    for (int i = 0; i < 4; ++i) {
        harness.tap(guess(game, true));
        harness.advanceSeconds(kCardTime);
    }
    const stage::Vec2 last = guess(game, true);
    harness.touchDown(last);
    harness.touchUp(last);
    harness.touchDown(kTake);
    harness.touchUp(kTake);
    harness.stepFrames(1);
    harness.advanceSeconds(kCardTime);
    // One more take after the automatic end, to show that the pay isn't repeated.
    harness.tap(kTake);
    EXPECT_EQ(centre->getChips(), start + 3200);
    harness.advanceSeconds(4.1f);
    EXPECT_TRUE(popped());
    EXPECT_EQ(centre->getChips(), start + 3200);
}

TEST_F(DoubleGameTest, ACardCannotTurnWhileTurning) {
    CardEx* card = CardEx::create(CardEx::kBlack, false);
    scene->addChild(card);
    stage::FiniteTimeAction* turn = card->flip();
    ASSERT_NE(turn, nullptr);
    card->runAction(turn);
    // Asked again before a frame has passed, so the card must count as turning from the moment its
    // action starts. Callers have to expect null here and not run it.
    EXPECT_EQ(card->flip(), nullptr);
    EXPECT_TRUE(logged("in flipping"));
    // Long enough for the turn to finish; the card was created face down, and the turning state
    // must be cleared again.
    harness.advanceSeconds(0.7f);
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_FALSE(card->isFlipping());
}

}  // namespace
