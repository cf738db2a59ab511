// What follows a spin: free-spin series, the scripted first spins, level-ups, going home.
#include "GameFixture.h"
#include "data/Ledger.h"
#include "data/SpinCost.h"
#include "games/NewbieScript.h"
#include "games/SOHEvent.h"

namespace gametest {
namespace {

class GameSeries : public GameFixture {
  protected:
    bool blocked() const { return game->getChildByTag(Game::kBlockerTag) != nullptr; }
};

TEST_F(GameSeries, ThreeScattersRunTenUnchargedFreeSpinsUnderTheBlocker) {
    // The fourth scripted spin holds three scatters.
    store()->setIntegerForKey(Game::kNewbieKey, 3);
    open(1);
    game->setBooster(2);
    tapSpin();
    ASSERT_TRUE(landed(1));
    EXPECT_EQ(game->getFreeSpinsLeft(), 10);
    EXPECT_EQ(centre->getGems(), 8) << "the awarding spin is boosted";
    const int64_t afterAward = centre->getChips();
    ASSERT_TRUE(stepUntil([&] { return blocked(); }, 5));
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_FREE);
    int64_t wins = 0;
    int64_t rewards = 0;  // a level reached on the way is paid with its spin
    unsigned over = 1;
    bool alwaysBlocked = true;
    ASSERT_TRUE(stepUntil(
        [&] {
            alwaysBlocked = alwaysBlocked && (blocked() || game->spinsOver() == 11);
            if (game->spinsOver() > over) {
                ++over;
                wins += game->getLastWin();
                rewards += game->getStake().levelupReward;
                EXPECT_EQ(game->getStake().spinType, korvel::free_spin);
            }
            return game->spinsOver() == 11 && !blocked();
        },
        200));
    EXPECT_TRUE(alwaysBlocked);
    EXPECT_EQ(game->spinsStarted(), 11u);
    EXPECT_EQ(spinEvents(), 1u) << "free spins send no spin event";
    EXPECT_EQ(centre->getChips(), afterAward + wins + rewards) << "free spins charge nothing";
    EXPECT_EQ(centre->getGems(), 8);
    EXPECT_EQ(game->getBooster(), 0) << "free spins are never boosted";
    EXPECT_EQ(game->getFreeSpinTotal(), wins) << "the awarding spin's win is not counted";
    EXPECT_EQ(plays("spin_fs"), 10u);
    EXPECT_EQ(plays("fs_tips"), 10u) << "the alert before each free spin";
    ASSERT_TRUE(playUntilIdle());
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_READY);
    EXPECT_EQ(logs->count("event:STOP_FREESPIN"), 1u);
}

TEST_F(GameSeries, AFreeSpinTheMachineRefusesIsTriedAgainAndNotUsedUp) {
    store()->setIntegerForKey(Game::kNewbieKey, 3);
    open(1);
    tapSpin();
    ASSERT_TRUE(stepUntil([&] { return game->spinsStarted() == 2; }, 30));  // the first free spin rolls
    const int left = game->getFreeSpinsLeft();
    SOHEvent early(SOHEvent::SPIN_FS);
    game->onSOH(&early);
    harness.stepFrames(3);
    EXPECT_EQ(game->getFreeSpinsLeft(), left);
    EXPECT_GE(logs->count(">> slots machine not in idea status ,can not spin"), 1u);
    EXPECT_TRUE(blocked());
    // Once the machine is idle again the waiting free spin starts.
    ASSERT_TRUE(stepUntil([&] { return game->spinsStarted() == 3; }, 10));
    EXPECT_EQ(game->getFreeSpinsLeft(), left - 1);
}

TEST_F(GameSeries, TheFourScriptedSpinsPlayOnMachineOneOnly) {
    store()->setIntegerForKey(Game::kNewbieKey, 0);
    setAmounts(1000000, 10, 0);
    open(1);
    for (int i = 0; i < 5; ++i) {
        tapSpin();
        ASSERT_TRUE(landed(static_cast<unsigned>(i + 1)));
        EXPECT_EQ(game->getMachineView()->request.debug, i < 4) << "spin " << i;
        if (i < 4) {
            EXPECT_EQ(game->getMachineView()->request.reels, NewbieScript::reels(i));
        }
        EXPECT_EQ(store()->getIntegerForKey(Game::kNewbieKey, -1), std::min(i + 1, 4));
        ASSERT_TRUE(playUntilIdle());
    }
}

TEST_F(GameSeries, NoScriptedSpinOnOtherMachinesNorWhenTheMachineRefuses) {
    store()->setIntegerForKey(Game::kNewbieKey, 0);
    open(2);
    tapSpin();
    EXPECT_FALSE(game->getMachineView()->request.debug);
    EXPECT_EQ(store()->getIntegerForKey(Game::kNewbieKey, -1), 0);
    ASSERT_TRUE(playUntilIdle());
    open(1);
    tapSpin();
    EXPECT_EQ(store()->getIntegerForKey(Game::kNewbieKey, -1), 1);
    // Refused while rolling: the count stays.
    EXPECT_EQ(game->checkAndSpin(korvel::tapped_spin), SlotMachineRollDown::kSpinRefused);
    EXPECT_EQ(store()->getIntegerForKey(Game::kNewbieKey, -1), 1);
}

TEST_F(GameSeries, ALevelUpPaysItsRewardOnceAndLevelThreeAsksForARating) {
    setAmounts(10000, 10, 590);  // level 2, 10 short of level 3
    open(1, kPlain);
    tapSpin();
    const int64_t reward = game->getStake().levelupReward;
    EXPECT_GE(reward, 500);  // 0.5 to 4.5 times the total bet of 600 (bet 30 at level 2 ... 3)
    ASSERT_TRUE(landed(1));
    EXPECT_EQ(centre->getLevel(), 3);
    EXPECT_TRUE(game->isLevelUp());
    const int64_t paid = centre->getChips();
    EXPECT_EQ(paid, 10000 - SpinCost::totalBet(game->getStake().betPerLine, game->getStake().lines) + reward);
    ASSERT_TRUE(stepUntil([&] { return logs->contains("event:SHOW_LEVELUP"); }, 5));
    ASSERT_TRUE(playUntilIdle());
    EXPECT_FALSE(game->isLevelUp());
    EXPECT_EQ(centre->getChips(), paid) << "the dialog pays nothing more";
    EXPECT_TRUE(logs->contains("dialog: level 3, reward " + std::to_string(reward)));
    EXPECT_TRUE(logs->contains("dialog: rate"));
    EXPECT_EQ(host->count("showCBADs"), 0u);
}

TEST_F(GameSeries, FromLevelFourALevelUpAsksForAnAdvertisementAndHintsAtTheMaxBet) {
    setAmounts(10000, 10, 4990);  // level 4, 10 short of level 5 (highest bet 30 -> 40)
    open(1, kPlain);
    tapSpin();
    ASSERT_TRUE(stepUntil([&] { return logs->contains("event:SHOW_LEVELUP"); }, 10));
    harness.stepFrames(2);
    EXPECT_NE(game->getActionByTag(Game::kMaxBetTipsTag), nullptr);
    ASSERT_TRUE(playUntilIdle());
    ASSERT_EQ(host->count("showCBADs"), 1u);
    EXPECT_EQ(host->sent("showCBADs")[0].params["location"], "Level Complete");
    game->menuIncBet(nullptr);
    EXPECT_EQ(game->getActionByTag(Game::kMaxBetTipsTag), nullptr);
}

TEST_F(GameSeries, SevenReturnsHomeShowAnAdvertisementOnTheFifthAndSeventh) {
    std::vector<int> timers;
    std::vector<size_t> ads;
    for (int i = 0; i < 7; ++i) {
        Game::checkAndShowADS();
        timers.push_back(stage::UserDefault::getInstance()->getIntegerForKey(Game::kHomeTimerKey, -1));
        ads.push_back(host->count("showCBADs"));
    }
    EXPECT_EQ(timers, (std::vector<int>{1, 2, 3, 4, 3, 4, 3}));
    EXPECT_EQ(ads, (std::vector<size_t>{0, 0, 0, 0, 1, 1, 2}));
    EXPECT_EQ(host->sent("showCBADs")[0].params["location"], "Home Screen");
}

TEST_F(GameSeries, TheBackKeyGoesHomeOnlyWhileIdle) {
    open(1, kPlain);
    tapSpin();
    harness.tapBack();
    EXPECT_FALSE(logs->contains("hometimer:"));
    ASSERT_TRUE(playUntilIdle());
    const size_t saves = logs->count(">>info saved:chips:9000");
    harness.tapBack();
    EXPECT_TRUE(logs->contains("hometimer:0"));
    EXPECT_EQ(logs->count(">>info saved:chips:9000"), saves + 1) << "saved on the way home";
    harness.stepFrames(120);
    EXPECT_EQ(harness.findByType<Game>(), nullptr) << "the lobby's loading scene replaced the machine";
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A series cut short (the game closed or killed) goes on at the machine's next entry, with its total.
TEST_F(GameSeries, AnInterruptedFreeSpinSeriesResumesAtTheNextEntry) {
    centre->saveFreeSpinSeries({1, 4, 500, 20, 50});
    open(1, kPlain);
    const int64_t chips = centre->getChips();
    ASSERT_TRUE(stepUntil([&] { return blocked(); }, 2));
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_FREE);
    ASSERT_TRUE(stepUntil([&] { return game->spinsOver() == 4 && !blocked(); }, 120));
    EXPECT_EQ(game->spinsStarted(), 4u);
    EXPECT_EQ(game->getStake().spinType, korvel::free_spin);
    EXPECT_EQ(centre->getChips(), chips) << "plain reels win nothing and free spins cost nothing";
    EXPECT_EQ(game->getFreeSpinTotal(), 500);
    EXPECT_TRUE(logs->contains("dialog: free spins won 500"));
    EXPECT_FALSE(centre->freeSpinSeries().has_value());
}

TEST_F(GameSeries, AFreeSpinSeriesOfAnotherMachineWaitsForIt) {
    centre->saveFreeSpinSeries({3, 4, 500, 20, 50});
    open(1, kPlain);
    harness.stepFrames(200);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(game->spinsStarted(), 0u);
    ASSERT_TRUE(centre->freeSpinSeries().has_value());
    EXPECT_EQ(centre->freeSpinSeries()->machine, 3);
}

TEST_F(GameSeries, ABonusGameTriggeredAndNotPlayedOpensAtTheNextEntry) {
    PendingBonus bonus;
    bonus.machine = 1;
    bonus.betPerLine = 30;
    bonus.symbols = {13, 13, 13};
    centre->savePendingBonus(bonus);
    open(1, kPlain);
    harness.stepFrames(2);
    EXPECT_TRUE(logs->contains("bonus game resumed"));
    EXPECT_EQ(game->getBonusNames(), (std::vector<std::string>(3, "s1-13.png")));
    ASSERT_TRUE(playUntilIdle());
    EXPECT_FALSE(centre->pendingBonus().has_value()) << "played once";
}

TEST_F(GameSeries, TheBackKeyDoesNothingDuringFreeSpins) {
    centre->saveFreeSpinSeries({1, 2, 0, 20, 50});
    open(1, kPlain);
    ASSERT_TRUE(stepUntil([&] { return game->spinsOver() == 1; }, 30));
    harness.stepFrames(2);
    harness.tapBack();
    EXPECT_FALSE(logs->contains("hometimer:"));
    harness.stepFrames(60);
    EXPECT_NE(harness.findByType<Game>(), nullptr);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A free spin whose charge is refused (here: a spin of an earlier run still unpaid) pauses the
// series: the machine is free again and the spins left wait, stored, for the next entry.
TEST_F(GameSeries, AFreeSpinNotChargedPausesTheSeriesForTheNextEntry) {
    centre->saveFreeSpinSeries({1, 3, 200, 20, 50});
    open(1, kPlain);
    ASSERT_TRUE(stepUntil([&] { return game->spinsOver() == 1; }, 30));
    ASSERT_TRUE(chargeAnEarlierSpin());
    ASSERT_TRUE(stepUntil([&] { return !blocked(); }, 10));
    EXPECT_TRUE(logs->contains("free spins paused: a free spin was not charged"));
    EXPECT_EQ(game->spinsStarted(), 1u);
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_READY);
    ASSERT_TRUE(centre->freeSpinSeries().has_value());
    EXPECT_EQ(centre->freeSpinSeries()->left, 2);
    EXPECT_TRUE(centre->settleSpin());
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A resumed series plays at the stake of the spin that awarded it, not at the bet shown on re-entry.
class GameSeriesStake : public GameSeries {
  protected:
    struct Played {
        int64_t wins = 0;
        int64_t rewards = 0;  // level-up rewards paid with the free spins
        std::vector<int64_t> bets;
    };

    // Plays the free spins until `over` spins have landed in this scene and the series is done,
    // closing dialogs as a player would and trying the bet buttons on every spin.
    Played playSeries(unsigned over) {
        Played played;
        unsigned seen = game->spinsOver();
        const int betIndex = game->getBetIndex();
        EXPECT_TRUE(stepUntil(
            [&] {
                if (game->spinsOver() > seen) {
                    ++seen;
                    EXPECT_EQ(game->getStake().spinType, korvel::free_spin);
                    played.bets.push_back(game->getStake().betPerLine);
                    played.wins += game->getLastWin();
                    played.rewards += game->getStake().levelupReward;
                    game->menuIncBet(nullptr);
                    game->menuDecBet(nullptr);
                }
                stage::Vec2 at;
                if (game->waitingTap(&at)) harness.tap(at);
                return game->spinsOver() == over && !blocked();
            },
            300));
        EXPECT_EQ(game->getBetIndex(), betIndex) << "the bet buttons stay inert during the series";
        return played;
    }
};

TEST_F(GameSeriesStake, AResumedSeriesPaysAtTheAwardingBetWhateverBetIsShown) {
    store()->setIntegerForKey(Game::kNewbieKey, 3);  // the fourth scripted spin holds three scatters
    open(1);
    game->menuDecBet(nullptr);
    const int64_t awardBet = centre->getBet(game->getBetIndex());
    ASSERT_EQ(awardBet, 10);
    tapSpin();
    ASSERT_TRUE(landed(1));
    ASSERT_EQ(game->getFreeSpinsLeft(), 10);
    EXPECT_EQ(game->getStake().betPerLine, awardBet);
    // Two free spins, then the scene ends between spins (the player leaves, or the game is killed).
    ASSERT_TRUE(stepUntil(
        [&] {
            stage::Vec2 at;
            if (game->waitingTap(&at)) harness.tap(at);
            return game->spinsOver() == 3;
        },
        120));
    harness.runScene(stage::Scene::create());
    harness.stepFrames(2);
    ASSERT_TRUE(centre->freeSpinSeries().has_value());
    const FreeSpinSeries kept = *centre->freeSpinSeries();
    EXPECT_EQ(kept.betPerLine, awardBet);
    EXPECT_EQ(kept.lines, 50);

    // Re-entered at the level's highest bet, on reels where every free spin pays 450 x the bet per line.
    open(1, kPaying);
    ASSERT_EQ(game->getTotalBet(), 20 * 50);
    const int64_t chips = centre->getChips();
    Played resumed = playSeries(static_cast<unsigned>(kept.left));
    EXPECT_EQ(resumed.bets, std::vector<int64_t>(static_cast<size_t>(kept.left), awardBet));
    EXPECT_EQ(resumed.wins, kept.left * 450 * awardBet);
    EXPECT_EQ(centre->getChips(), chips + resumed.wins + resumed.rewards) << "free spins charge nothing";
    EXPECT_EQ(game->getFreeSpinTotal(), kept.total + resumed.wins);
    EXPECT_TRUE(logs->contains("dialog: free spins won " + std::to_string(kept.total + resumed.wins)));
    EXPECT_FALSE(centre->freeSpinSeries().has_value());
    EXPECT_EQ(game->getTotalBet(), 20 * 50) << "the shown bet is back once the series is over";
}

// A series stored before the stake was kept resumes at the bet shown, rather than being lost.
TEST_F(GameSeriesStake, AnOlderRecordWithoutABetResumesAtTheShownBet) {
    ASSERT_TRUE(Ledger::setState("free_spins", R"({"machine":1,"left":2,"total":300})"));
    ASSERT_TRUE(centre->freeSpinSeries().has_value());
    EXPECT_EQ(centre->freeSpinSeries()->betPerLine, 0);
    open(1, kPaying);
    EXPECT_TRUE(logs->contains("free-spin series kept no bet: resumed at bet 20"));
    Played resumed = playSeries(2);
    EXPECT_EQ(resumed.bets, (std::vector<int64_t>{20, 20}));
    EXPECT_EQ(game->getFreeSpinTotal(), 300 + 2 * 450 * 20);
    EXPECT_FALSE(centre->freeSpinSeries().has_value());
}

}  // namespace
}  // namespace gametest
