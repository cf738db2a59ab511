// The money of a spin: charged the moment the engine has decided it, paid when the last reel lands,
// with the stake fixed at the charge.
#include "GameFixture.h"
#include "games/Game1.h"
#include "games/GameRoutes.h"
#include "stage/scene/Scene.h"

namespace gametest {
namespace {

class GameMoney : public GameFixture {};

TEST_F(GameMoney, ASpinIsChargedAtOnceAndPaidWhenTheLastReelLands) {
    open(1, kPaying);
    ASSERT_EQ(game->getTotalBet(), 1000);  // bet 20 on 50 lines, the highest at level 1
    tapSpin();
    EXPECT_EQ(centre->getChips(), 9000);
    EXPECT_EQ(centre->getXp(), 20);
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_STOPPABLE);
    // The reels roll for seconds; nothing is paid until the last one lands.
    ASSERT_TRUE(stepUntil([&] { return !game->getMachineView()->reel_views[3]->rolling; }));
    EXPECT_EQ(centre->getChips(), 9000);
    ASSERT_TRUE(landed(1));
    EXPECT_EQ(centre->getChips(), 9000 + 450 * 20);
    EXPECT_EQ(game->getLastWin(), 9000);
    EXPECT_EQ(spinEvents(), 1u);
    EXPECT_TRUE(logs->contains("onSpinOver, spin type:1, spin bet:20, payouts:9000"));
    EXPECT_EQ(host->count("umeng_on_event"), 2u) << "\"game1\" at entry and \"spin\"";
}

TEST_F(GameMoney, TooFewCoinsOpenOneStoreAndChangeNothing) {
    setAmounts(999, 10, 0);
    open(1, kPaying);
    tapSpin();
    harness.stepFrames(2);
    tapSpin();  // lands on the store
    harness.stepFrames(2);
    game->menuSpinNor(nullptr);  // a spin asked for while the store is open
    harness.stepFrames(2);
    EXPECT_EQ(centre->getChips(), 999);
    EXPECT_EQ(centre->getXp(), 0);
    EXPECT_EQ(game->spinsStarted(), 0u);
    int stores = 0;
    for (stage::Node* child : game->getChildren()) stores += child->getTag() == Game::kStoreTag;
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(plays("sfx/no_money"), 1u);
    EXPECT_GE(logs->count("no much conis or gems, can not spin."), 2u);
    EXPECT_EQ(spinEvents(), 0u);
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_READY);
}

TEST_F(GameMoney, TheBoosterMultipliesThePayAndCostsItsGems) {
    open(1, kPaying);
    game->setBooster(2);
    tapSpin();
    EXPECT_EQ(centre->getGems(), 8);
    // Bet and booster changed while the reels roll change nothing of this spin.
    game->setBooster(10);
    game->menuIncBet(nullptr);
    game->menuDecBet(nullptr);
    EXPECT_EQ(game->getBetIndex(), 1);
    ASSERT_TRUE(landed(1));
    EXPECT_EQ(game->getLastWin(), 2 * 9000);
    EXPECT_EQ(centre->getChips(), 9000 + 2 * 9000);
    EXPECT_EQ(centre->getGems(), 8);
}

TEST_F(GameMoney, TooFewGemsSwitchTheBoosterOffAndTheSpinGoesOn) {
    setAmounts(10000, 2, 0);
    open(1, kPlain);
    game->setBooster(2);
    tapSpin();
    EXPECT_EQ(centre->getGems(), 0);
    ASSERT_TRUE(playUntilIdle());
    tapSpin();
    EXPECT_EQ(game->getBooster(), 0);
    EXPECT_FALSE(game->getBoosterBadge()->isVisible());
    EXPECT_EQ(game->spinsStarted(), 2u);
    EXPECT_EQ(centre->getChips(), 8000);
    EXPECT_EQ(centre->getGems(), 0);
}

TEST_F(GameMoney, BetButtonsStepWithinTheLevelsBetsAndOnlyWhileIdle) {
    setAmounts(100000, 10, 5000);  // level 5: bets up to index 3 (40)
    open(1, kPlain);
    EXPECT_EQ(game->getBetIndex(), 3);
    game->menuIncBet(nullptr);
    EXPECT_EQ(game->getBetIndex(), 3);
    for (int i = 0; i < 5; ++i) game->menuDecBet(nullptr);
    EXPECT_EQ(game->getBetIndex(), 0);
    EXPECT_EQ(plays("sfx/button"), 6u) << "bet-down at 0 still clicks";
    EXPECT_EQ(game->getBetCounter()->getCurrentValue(), 10 * 50);
    EXPECT_EQ(centre->getCurrentExpBonus(), centre->getExpBonus(10));
    tapSpin();
    game->menuIncBet(nullptr);
    EXPECT_EQ(game->getBetIndex(), 0) << "no bet change while the reels turn";
    ASSERT_TRUE(playUntilIdle());
    game->menuIncBet(nullptr);
    EXPECT_EQ(game->getBetIndex(), 1);
}

// Two fingers on DOUBLE in one frame: one double-up game, for this spin.
TEST_F(GameMoney, TwoTapsOnDoubleInOneFrameOpenOneDoubleUp) {
    std::vector<std::pair<int64_t, std::string>> opened;
    GameRoutes::setDoubleUp([&opened](int64_t win, const std::string& spinKey) {
        opened.push_back({win, spinKey});
        return stage::Scene::create();
    });
    open(1, {"1,5,6,7", "1,6,7,8", "1,8,5,6", "1,5,6,7", "2,3,4,9"});
    tapSpin();
    ASSERT_TRUE(landed(1));
    harness.stepFrames(1);
    ASSERT_TRUE(game->getDoubleButton()->isVisible());
    const stage::Size size = game->getDoubleButton()->getContentSize();
    const stage::Vec2 at =
        game->getDoubleButton()->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
    harness.touchDown(at, 0);
    harness.touchDown(at, 1);
    harness.touchUp(at, 0);
    harness.touchUp(at, 1);
    harness.stepFrames(2);
    GameRoutes::setDoubleUp({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, 700);
    EXPECT_EQ(opened[0].second, "spin " + std::to_string(centre->lastChargeSeq()));
    EXPECT_FALSE(game->getDoubleButton()->isVisible());
}

TEST_F(GameMoney, ANonPayingSpinShowsZeroAndHidesTheDoubleUp) {
    open(1, kPlain);
    tapSpin();
    ASSERT_TRUE(landed(1));
    EXPECT_EQ(game->getWinCounter()->getTargetValue(), 0);
    EXPECT_FALSE(game->getDoubleButton()->isVisible());
    EXPECT_EQ(plays("spin_win") + plays("spinwin_m"), 0u);
}

// Win sounds by the win against the total bet of 1,000 (bet 20 on 50 lines).
struct WinSound {
    const char* name;
    std::vector<std::string> reels;
    int64_t win;
    const char* sound;  // nullptr: a mega win, no spin-win sound
};

class GameWinSounds : public GameFixture, public ::testing::WithParamInterface<WinSound> {};

TEST_P(GameWinSounds, PlayByTheWinAgainstTheTotalBet) {
    open(1, GetParam().reels);
    tapSpin();
    ASSERT_TRUE(landed(1));
    harness.stepFrames(1);
    EXPECT_EQ(game->getLastWin(), GetParam().win);
    const char* sound = GetParam().sound;
    EXPECT_EQ(plays("spin_win"), sound && std::string(sound) == "spin_win" ? 1u : 0u);
    EXPECT_EQ(plays("spinwin_m"), sound && std::string(sound) == "spinwin_m" ? 1u : 0u);
    EXPECT_EQ(game->getDoubleButton()->isVisible(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, GameWinSounds,
    ::testing::Values(
        WinSound{
            "BelowTheTotalBet", {"1,5,6,7", "1,6,7,8", "1,8,5,6", "1,5,6,7", "2,3,4,9"}, 700, "spin_win"},
        WinSound{
            "ExactlyTheTotalBet", {"2,5,9,8", "9,8,9,7", "8,4,8,4", "5,8,7,9", "3,3,9,5"}, 1000, "spinwin_m"},
        WinSound{
            "SixTimesIsAMegaWin", {"1,8,5,5", "5,1,5,5", "5,8,5,5", "8,5,5,2", "2,9,1,8"}, 6000, nullptr},
        // Five of a kind below the mega win: the small sound whatever the amount.
        WinSound{"FiveOfAKind", {"1,5,6,7", "1,6,7,8", "1,8,5,6", "1,5,6,7", "1,3,4,9"}, 2200, "spin_win"}),
    [](const ::testing::TestParamInfo<WinSound>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A charge the data centre refuses (here: a spin of an earlier run still unpaid) abandons the spin:
// the reels never move, nothing is paid, the panel is ready again.
TEST_F(GameMoney, ARefusedChargeAbandonsTheSpin) {
    open(1, {"13,1,2,3", "4,13,6,7", "1,2,13,4", "5,6,7,8", "9,9,9,9"});
    ASSERT_TRUE(chargeAnEarlierSpin());
    const int64_t chips = centre->getChips();
    tapSpin();
    EXPECT_EQ(centre->getChips(), chips);
    EXPECT_FALSE(game->getMachineView()->spinning);
    EXPECT_EQ(game->spinsStarted(), 0u);
    EXPECT_EQ(spinEvents(), 0u);
    EXPECT_TRUE(logs->contains("spin abandoned: not charged"));
    harness.stepFrames(600);
    for (ReelRollDown* reel : game->getMachineView()->reel_views) EXPECT_FALSE(reel->rolling);
    EXPECT_FALSE(logs->contains("onSpinOver"));
    EXPECT_FALSE(game->isBonus()) << "no handler ran";
    EXPECT_FALSE(centre->pendingBonus().has_value());
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_READY);
    EXPECT_TRUE(game->isIdle());
    EXPECT_EQ(centre->getChips(), chips);
}

// Machine 1 with a check before each spin that lets every spin go, so that the charge is the first to
// find the spin too dear.
class CheckLetsEverySpinGo : public Game1 {
  public:
    static CheckLetsEverySpinGo* create() { return _create<CheckLetsEverySpinGo>(); }
    bool beforeSpin(korvel::wwSpinConf&) override { return true; }
};

// When the check and the charge disagree, the player goes to the store as for too few coins instead of
// the spin vanishing without a word.
TEST_F(GameMoney, AChargeTheCheckLetThroughButTooFewCoinsPayOpensTheStore) {
    setAmounts(999, 10, 0);
    game = CheckLetsEverySpinGo::create();
    ASSERT_NE(game, nullptr);
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(game);
    game->setDebugReels(kPaying);
    harness.runScene(scene);
    harness.stepFrames(2);
    game->menuSpinNor(nullptr);
    harness.stepFrames(2);
    EXPECT_EQ(centre->getChips(), 999);
    EXPECT_EQ(centre->getGems(), 10);
    EXPECT_EQ(centre->pendingSpin(), nullptr);
    EXPECT_EQ(game->spinsStarted(), 0u);
    EXPECT_NE(game->getChildByTag(Game::kStoreTag), nullptr);
    EXPECT_EQ(plays("sfx/no_money"), 1u);
    EXPECT_EQ(game->getSpinPanel()->getStatus(), SpinPanel::STATUS_READY);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Experience symbols' experience comes with the pay: the war road steps then, not at the next spin
// (a visit's last spin has none). Here only the bonus crosses the first third of the level.
TEST_F(GameMoney, ExperienceSymbolsMoveTheWarTokenWhenThePayArrives) {
    int level = 2;
    while (centre->getXp(level) - centre->getXp(level - 1) < 1000) ++level;
    const int64_t lower = centre->getXp(level - 1);
    const double span = static_cast<double>(centre->getXp(level) - lower);
    // 40 below the first third after the charge's 20, 40 above it after the bonus's 80.
    setAmounts(10000, 10, lower + static_cast<int64_t>(0.33 * span) - 60);
    open(1, {"11,1,2,3", "4,5,6,7", "1,2,3,4", "5,11,7,8", "9,9,9,9"});
    ASSERT_EQ(game->getWarLayer() != nullptr, true);
    const size_t before = logs->count("move return status");
    tapSpin();
    EXPECT_LT(centre->getLevelProgress(), 0.33f) << "the charge's experience stays below the third";
    EXPECT_EQ(logs->count("move return status"), before);
    ASSERT_TRUE(landed(1));
    EXPECT_GE(centre->getLevelProgress(), 0.33f);
    EXPECT_EQ(logs->count("move return status"), before + 1) << "one step, with the pay";
}

// Experience symbols: their experience is fixed with the stake and paid with the win.
TEST_F(GameMoney, ExperienceSymbolsPayTheirBonusWithTheSpin) {
    open(1, {"11,1,2,3", "4,5,6,7", "1,2,3,4", "5,11,7,8", "9,9,9,9"});
    tapSpin();
    EXPECT_EQ(game->getStake().expBonus, 2 * centre->getExpBonus(20));
    EXPECT_EQ(centre->getXp(), 20) << "the bet per line at the charge";
    ASSERT_TRUE(landed(1));
    EXPECT_EQ(centre->getXp(), 20 + 2 * 40);
    EXPECT_EQ(plays("sfx/exp"), 1u);
    EXPECT_TRUE(logs->contains(">> match exp, size:2"));
}

}  // namespace
}  // namespace gametest
