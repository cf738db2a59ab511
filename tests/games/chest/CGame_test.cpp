/*
 * Plays the chest game through real taps with scripted draws. A tap charges two gems and stores
 * the prize at once; the reward animation, the title's counters and the star bar catch up later.
 * The tests therefore check the balances right after the tap and step the time forward for what is
 * shown. Stars and tries are stored before the game opens, because it reads them when it starts.
 */
#include "games/chest/CGame.h"

#include <gtest/gtest.h>

#include "ChestFixture.h"
#include "dialogs/MoneyRainLayer.h"
#include "dialogs/store/StoreDialog.h"
#include "games/chest/Reward.h"
#include "lobby/LoadingLobby.h"
#include "lobby/Title.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/ProgressTimer.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

class CGameTest : public ChestFixture {};

TEST_F(CGameTest, ExactlyTwoGemsOpenAChestAndLeaveNone) {
    setAmounts(1000, 2);
    // The first draw of 0 picks coins and the second is added to 2000, so 1000 gives 3000 coins
    // and the balance goes from 1000 to 4000.
    CGame* game = open(ScriptedDraw{0, 1000});  // coins: 3000
    tapChest(game);
    EXPECT_TRUE(game->getChest()->isOpened());
    EXPECT_EQ(centre->getGems(), 0);
    EXPECT_EQ(centre->getChips(), 4000) << "the prize is stored with the charge";
    EXPECT_EQ(host->sent("umeng_on_event").back().params["eventId"].asString(), "openchest");
    EXPECT_EQ(harness.findByType<StoreDialog>(), nullptr);
    // Charge and prize share one ledger entry, so there is no state in which the gems are gone and
    // the prize is missing.
    const LedgerEntry last = datatest::wholeLedger().back();
    EXPECT_EQ(last.reason, "chest");
    EXPECT_EQ(last.ref, "chest:0");
    EXPECT_EQ(last.gems, -2);
    EXPECT_EQ(last.chips, 3000);
    EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), 4000, 0, centre->getXp()), "");
}

TEST_F(CGameTest, OneGemOpensTheGemStoreAndChargesNothing) {
    setAmounts(1000, 1);
    // The script is empty because a refused tap must not draw a prize.
    CGame* game = open(ScriptedDraw{});
    audio->clearRecords();
    tapChest(game);
    EXPECT_FALSE(game->getChest()->isOpened());
    EXPECT_EQ(centre->getGems(), 1);
    EXPECT_EQ(chestEntries(), 0);
    EXPECT_EQ(sounds("buyitnow"), 1);
    StoreDialog* store = harness.findByType<StoreDialog>();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isCoinsTabOpen());
    // The store takes the layer that rewards use, above the chest.
    EXPECT_EQ(store->getLocalZOrder(), CGame::kRewardZ);
}

TEST_F(CGameTest, TwoTapsInOneFrameChargeTwoGemsOnce) {
    setAmounts(1000, 10);
    CGame* game = open(ScriptedDraw{0, 0});
    const stage::Node* chest = game->getChest()->getChest();
    // The chest's own middle in world coordinates, so both fingers land on it whatever its
    // position.
    const stage::Vec2 at = chest->convertToWorldSpace(
        stage::Vec2(chest->getContentSize().width / 2, chest->getContentSize().height / 2));
    // Both touches go down before a frame runs, so the second arrives while the first is still
    // being handled. Only one may charge: 10 - 2 = 8 gems and 1000 + 2000 = 3000 chips.
    harness.touchDown(at, 0);
    harness.touchDown(at, 1);
    harness.stepFrames(1);
    harness.touchUp(at, 0);
    harness.touchUp(at, 1);
    harness.stepFrames(1);
    EXPECT_EQ(centre->getGems(), 8);
    EXPECT_EQ(centre->getChips(), 3000);
    EXPECT_EQ(chestEntries(), 1);
    EXPECT_EQ(host->count("umeng_on_event"), 1u);
}

TEST_F(CGameTest, ACoinChestShowsItsPrizeFliesItToTheCounterAndDropsTheNextChest) {
    setAmounts(1000, 10);
    CGame* game = open(ScriptedDraw{0, 2999});  // 4999 coins
    Chestbox* first = game->getChest();
    // Held, so that the next chest cannot be made at its address once it is gone.
    first->retain();
    audio->clearRecords();
    tapChest(game);
    EXPECT_EQ(game->getTitle()->getGemsLabel()->getTargetValue(), 8);
    // The balance already includes the prize here; only the shown counter waits, so it does not
    // give the prize away before the lid opens.
    EXPECT_EQ(game->getTitle()->getCoinsLabel()->getTargetValue(), 1000)
        << "the prize shows once the chest is open";
    harness.advanceSeconds(0.15f);
    EXPECT_EQ(game->getTitle()->getCoinsLabel()->getTargetValue(), 5999);
    EXPECT_EQ(sounds("button"), 1);
    EXPECT_EQ(sounds("coins_get_mid"), 1);
    EXPECT_EQ(sounds("bubbles"), 1);
    Reward* reward = harness.findByType<Reward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getType(), ChestOutcome::kCoins);
    EXPECT_EQ(reward->getAmount(), 4999);
    harness.advanceSeconds(0.3f);
    // About 0.45 s after the tap the reward has risen to its resting place, 100 above the middle,
    // at full size.
    EXPECT_NEAR(reward->getPositionY(), kFIXED_HEIGHT / 2 + 100, 0.5f);
    EXPECT_FLOAT_EQ(reward->getScale(), 1.0f);
    harness.advanceSeconds(2.4f);  // held 2 s, then 0.3 s to the counter
    EXPECT_EQ(harness.findByType<Reward>(), nullptr);
    EXPECT_EQ(game->getChest(), first) << "the chest sinks for 1.5 s";
    harness.advanceSeconds(2.0f);
    ASSERT_NE(game->getChest(), nullptr);
    // Comparing addresses works only because the first chest is retained; the matching release is
    // at the end.
    EXPECT_NE(game->getChest(), first);
    EXPECT_FALSE(game->getChest()->isOpened());
    EXPECT_EQ(game->getCounter(), 0);
    first->release();
}

TEST_F(CGameTest, TheFourthStarPaysFiftyThousandAndLightsTheFirstBarStar) {
    setAmounts(1000, 10);
    store(ChestRules::kStarsKey, 3);
    store(ChestRules::kTriesKey, 10);
    CGame* game = open(ScriptedDraw{20});  // a star
    // The full bar is 20 stars, so 3 stars give 15 percent and the fourth makes it 20.
    EXPECT_FLOAT_EQ(game->getBar()->getPercentage(), 15.0f);
    audio->clearRecords();
    tapChest(game);
    // 1000 plus the bonus of 50000. The bonus is stored with the star, long before the animation
    // announces it.
    EXPECT_EQ(centre->getChips(), 51000) << "stored at the tap";
    EXPECT_EQ(centre->getGems(), 8);
    EXPECT_EQ(storedAfterRestart(ChestRules::kStarsKey), 4);
    EXPECT_EQ(game->getTitle()->getCoinsLabel()->getTargetValue(), 1000);
    harness.advanceSeconds(0.15f);
    EXPECT_EQ(sounds("get_star"), 1);
    EXPECT_EQ(game->getCounter(), 3) << "the bar moves when the star lands";
    EXPECT_FALSE(game->getBarStar(0)->isVisible());
    harness.advanceSeconds(2.7f);  // appears, waits, flies to the bar
    EXPECT_EQ(game->getCounter(), 4);
    EXPECT_TRUE(logs->contains("show big bonus"));
    EXPECT_TRUE(logs->contains("reward 50,000 coins"));
    EXPECT_TRUE(game->getBarStar(0)->isVisible());
    EXPECT_FALSE(game->getBarStar(1)->isVisible());
    EXPECT_EQ(game->getTitle()->getCoinsLabel()->getTargetValue(), 51000);
    harness.advanceSeconds(1.1f);
    EXPECT_NE(harness.findByType<MoneyRainLayer>(), nullptr);
    EXPECT_FLOAT_EQ(game->getBar()->getPercentage(), 20.0f);
    // Long enough for the whole sequence to end. The balance is checked again after it, since the
    // show must not pay the bonus a second time.
    harness.advanceSeconds(5.0f);  // the shake, the fade, a second, the next chest
    ASSERT_NE(game->getChest(), nullptr);
    EXPECT_FALSE(game->getChest()->isOpened());
    EXPECT_EQ(centre->getChips(), 51000) << "paid once";
}

TEST_F(CGameTest, TheTwentiethStarPaysFiveHundredGemsAndTheNextStarEmptiesTheBar) {
    setAmounts(1000, 10);
    store(ChestRules::kStarsKey, 19);
    store(ChestRules::kTriesKey, 10);
    // With these stored counters a single draw of 0 gives a star, so the two draws serve two
    // chests.
    CGame* game = open(ScriptedDraw{0, 0});
    for (int k = 0; k < CGame::kBarStars; ++k)
        EXPECT_TRUE(game->getBarStar(k)->isVisible()) << "16 and up: " << k;
    tapChest(game);
    // 10 gems less 2 for the chest plus the 500 bonus make 508. The next chest takes 2 more and
    // leaves 506.
    EXPECT_EQ(centre->getGems(), 508);
    harness.advanceSeconds(3.0f);
    EXPECT_TRUE(logs->contains("reward 500 gems"));
    for (int k = 0; k < CGame::kBarStars; ++k) EXPECT_TRUE(game->getBarStar(k)->isVisible()) << k;
    harness.advanceSeconds(6.0f);
    ASSERT_FALSE(game->getChest()->isOpened());

    tapChest(game);
    // The count goes from 20 back to 0, not to 21, so the star that empties the bar brings no
    // bonus.
    EXPECT_EQ(storedAfterRestart(ChestRules::kStarsKey), 0);
    harness.advanceSeconds(3.5f);
    EXPECT_EQ(game->getCounter(), 0);
    EXPECT_EQ(game->getCounterLabel()->getTargetValue(), 0);
    for (int k = 0; k < CGame::kBarStars; ++k) EXPECT_FALSE(game->getBarStar(k)->isVisible()) << k;
    EXPECT_EQ(centre->getGems(), 506) << "no bonus at 0";
}

TEST_F(CGameTest, TheBackKeyDuringAStarRewardKeepsTheStarAndItsBonus) {
    setAmounts(1000, 10);
    store(ChestRules::kStarsKey, 7);
    store(ChestRules::kTriesKey, 10);
    store(ChestRules::kLobbyKey, 2);
    CGame* game = open(ScriptedDraw{0});
    tapChest(game);
    harness.advanceSeconds(1.0f);  // the star is on show
    // Leaves while the reward is still on show, so nothing that runs at the end of the animation
    // can be what stores the star.
    harness.tapBack();
    harness.advanceSeconds(0.5f);
    EXPECT_NE(dynamic_cast<LoadingLobby*>(harness.findByType<LoadingLobby>()), nullptr);
    EXPECT_EQ(harness.findByType<LoadingLobby>()->getLobby(), 2);
    EXPECT_EQ(storedAfterRestart(ChestRules::kStarsKey), 8);
    // Reopening the store and reading into a new DataCenter makes the values come from storage,
    // not from the running game's memory.
    UserDefaultSQL::getInstance()->close();
    UserDefaultSQL::getInstance()->open();
    DataCenter restarted;
    restarted._read();
    // 1000 plus the 100000 that the eighth star pays.
    EXPECT_EQ(restarted.getChips(), 101000);
    EXPECT_EQ(restarted.getGems(), 8);
}

TEST_F(CGameTest, StartsFromTheStoredCountersAndShowsTheBar) {
    store(ChestRules::kStarsKey, 13);
    CGame* game = open(ScriptedDraw{});
    EXPECT_EQ(game->getCounter(), 13);
    EXPECT_EQ(game->getCounterLabel()->getTargetValue(), 13);
    EXPECT_FLOAT_EQ(game->getBar()->getPercentage(), 65.0f);
    // A bar star lights for every four stars collected: 13 / 4 is 3 in whole numbers, so the first
    // three are lit.
    for (int k = 0; k < CGame::kBarStars; ++k) EXPECT_EQ(game->getBarStar(k)->isVisible(), k < 3) << k;
    EXPECT_EQ(audio->recordsOf(stage::AudioRecord::Kind::PlayMusic).back().name, "bonus_bg.mp3");
    const stage::Vec2 centreOfArea(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    EXPECT_NEAR(game->getChest()->getPosition().distance(centreOfArea), 0.0f, 0.5f);
}

TEST_F(CGameTest, HomeButtonFadesToTheLobbyLoadingSceneOnce) {
    store(ChestRules::kLobbyKey, 1);
    CGame* game = open(ScriptedDraw{});
    tapOn(game->getTitle()->getHomeButton());
    // The second tap comes while the first is already leaving the game; it must not start another
    // loading scene.
    tapOn(game->getTitle()->getHomeButton());
    harness.advanceSeconds(0.5f);
    std::vector<LoadingLobby*> loading = harness.findAllByType<LoadingLobby>();
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_EQ(loading[0]->getLobby(), 1);
}

}  // namespace
