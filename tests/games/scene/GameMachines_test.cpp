// The game machines: the catalogue names each number once, and each game scene holds its machine's
// rules, the shared paylines, its presentation record and the scene's handlers of its special symbols.
#include <functional>
#include <string>
#include <tuple>

#include "GameFixture.h"
#include "games/Game2.h"
#include "games/GameRoutes.h"
#include "games/MachineCatalogue.h"
#include "games/bonus/Bonus1.h"
#include "korvel/machine_config.h"
#include "korvel/machine_rules.h"
#include "korvel/view/SymbolView.h"

namespace gametest {
namespace {

class GameMachines : public GameFixture, public ::testing::WithParamInterface<int> {};

// Lists the symbol codes that have a callable handler. An entry whose handler is empty is skipped,
// so a registered but unset code shows up as missing. The codes keep the container's order, and
// the check against {11, 12, 13} depends on that order as well.
std::vector<int> handlerCodes(const korvel::wwMachineConf& conf) {
    std::vector<int> codes;
    for (const auto& [code, handler] : conf.special_handlers) {
        if (handler) codes.push_back(code);
    }
    return codes;
}

TEST_P(GameMachines, HoldTheirRulesPaylinesRecordAndHandlers) {
    const int machine = GetParam();
    // The amounts come before open() because the scene takes its symbol weights from the player's
    // level while it is being made. Setting them later would leave the scene's engine and the
    // expected one at different levels.
    setAmounts(10000, 10, 10000);  // level 6
    open(machine);
    EXPECT_EQ(game->gameID(), machine);
    // A second engine, configured directly with the same machine and level, serves as the
    // reference. The scene's weights, limits and combination counts are compared with it instead
    // of with numbers copied into the test.
    korvel::engine expected;
    ASSERT_TRUE(korvel::machine_config::configure(expected, machine, centre->getLevel()).ok());
    const korvel::engine& engine = game->getEngine();
    EXPECT_EQ(engine.spinner.weights, expected.spinner.weights);
    EXPECT_EQ(engine.spinner.specials_limits, expected.spinner.specials_limits);
    EXPECT_EQ(engine.spinner.specials_posibis, expected.spinner.specials_posibis);
    // Machine 2 has one symbol more than the others: code 14, the puzzle piece.
    EXPECT_EQ(engine.spinner.all_symbols.size(), machine == 2 ? 14u : 13u);
    EXPECT_EQ(engine.parser.combs.size(), expected.parser.combs.size());
    EXPECT_EQ(engine.parser.wicombs.size(), expected.parser.wicombs.size());
    // This has to stop the test on a mismatch, since index 46 is read next.
    ASSERT_EQ(engine.parser.paylines.size(), 50u);
    EXPECT_EQ(engine.parser.paylines[46], (std::vector<int>{0, 0, 1, 2, 3}))
        << "line 47, top left to bottom right";
    // The bet is per line and all 50 lines are staked, so a bet of 20 makes a total of 1,000.
    EXPECT_EQ(game->getTotalBet(), centre->getBet(game->getBetIndex()) * 50);

    const korvel::wwMachineConf& conf = game->getMachineConf();
    EXPECT_FLOAT_EQ(conf.position.x, 274.f);
    EXPECT_FLOAT_EQ(conf.position.y, kFIXED_HEIGHT - 1140.f);
    EXPECT_FLOAT_EQ(conf.reel_size.width, 270.f);
    EXPECT_FLOAT_EQ(conf.reel_size.height, 1050.f);
    EXPECT_FLOAT_EQ(conf.spacing, 5.f);
    EXPECT_EQ(conf.rows, 4);
    EXPECT_EQ(conf.cols, 5);
    EXPECT_EQ(conf.wild_font, machine <= 4 ? "fnt-wild.fnt" : "");
    // 12 is the scatter and 13 the bonus symbol.
    EXPECT_EQ(conf.anticipation_codes, (std::vector<int>{12, 13}));
    EXPECT_EQ(conf.stop_sound, "sfx/stop1");
    EXPECT_EQ(conf.special_stop_sound, "sfx/stop_sp");
    EXPECT_EQ(conf.speed_sound, "sfx/stop_speed");
    EXPECT_EQ(conf.frame_of(1), "s" + std::to_string(machine) + "-1.png");
    EXPECT_EQ(conf.frame_of(13), "s" + std::to_string(machine) + "-13.png");
    EXPECT_EQ(conf.frame_of(14), machine == 2 ? "s2-14.png" : "");
    EXPECT_TRUE(conf.on_result && conf.on_charge);
    // 11 is the experience symbol, 12 the scatter and 13 the bonus; 14, the puzzle piece, is
    // handled on machine 2 alone.
    EXPECT_EQ(handlerCodes(conf),
              machine == 2 ? (std::vector<int>{11, 12, 13, 14}) : (std::vector<int>{11, 12, 13}));
    // The count is tested first, so that element 0 is not read when no event was sent.
    EXPECT_TRUE(host->count("umeng_on_event") == 1u &&
                host->sent("umeng_on_event")[0].params["eventId"] == "game" + std::to_string(machine));
    ASSERT_NE(MachineCatalogue::find(machine), nullptr);
    const MachineCatalogue::Dressing& dressing = MachineCatalogue::find(machine)->dressing;
    EXPECT_EQ(dressing.spriteSheet, std::to_string(machine) + ".plist");
    EXPECT_EQ(dressing.backdrop, machine == 3 ? "game3_bg.png" : "img_bg.jpg");
    EXPECT_EQ(dressing.frame, machine == 3 ? "slots3_bg.png" : "slots1_bg.png");
}

// Range leaves out its end value, hence the + 1 to include the last machine.
INSTANTIATE_TEST_SUITE_P(All, GameMachines,
                         ::testing::Range(korvel::machine_rules::first_machine,
                                          korvel::machine_rules::last_machine + 1));

// Searches depth first, starting with the node itself, and stops at the first match. A null node
// gives false, so a bonus scene that was not made fails the expectation instead of crashing.
bool holds(stage::Node* node, const std::function<bool(stage::Node*)>& match) {
    if (!node) return false;
    if (match(node)) return true;
    for (stage::Node* child : node->getChildren())
        if (holds(child, match)) return true;
    return false;
}

// Every number from the first machine to the last has its row, in order, and its scene class and bonus
// game answer to it; no other number makes a game scene.
TEST_F(GameFixture, TheCatalogueNamesEveryMachineNumberOnceWithItsSceneAndBonus) {
    using rules = korvel::machine_rules;
    const std::vector<MachineCatalogue::Machine>& rows = MachineCatalogue::machines();
    ASSERT_EQ(rows.size(), static_cast<size_t>(rules::last_machine - rules::first_machine + 1));
    for (int number = rules::first_machine; number <= rules::last_machine; ++number) {
        SCOPED_TRACE(number);
        const MachineCatalogue::Machine* row = MachineCatalogue::find(number);
        ASSERT_NE(row, nullptr);
        // Compares addresses, not contents: find() must return the row inside the table itself, at
        // index number - first_machine. A row out of order fails here.
        EXPECT_EQ(row, &rows[static_cast<size_t>(number - rules::first_machine)]);
        Game* made = Game::create(number);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameID(), number);
        EXPECT_FALSE(row->dressing.spriteSheet.empty() || row->dressing.backdrop.empty() ||
                     row->dressing.frame.empty());
        // The cast also accepts classes derived from Bonus1, so machines may have different bonus
        // games as long as they share that base.
        EXPECT_TRUE(holds(GameRoutes::bonus(number, 20),
                          [](stage::Node* node) { return dynamic_cast<Bonus1*>(node) != nullptr; }));
    }
    // The numbers just outside the table, plus a negative one, must give null from the lookup and
    // from both factories.
    for (int number : {rules::lobby_machine, rules::last_machine + 1, -1}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(MachineCatalogue::find(number), nullptr);
        EXPECT_EQ(Game::create(number), nullptr);
        EXPECT_TRUE(logs->contains("game: no machine " + std::to_string(number)));
        EXPECT_EQ(GameRoutes::bonus(number, 20), nullptr);
    }
}

// Machines 1 and 2 weigh the wild by the player's level as the scene is made.
TEST_F(GameFixture, TheWildOfMachinesOneAndTwoWeighsByTheLevel) {
    struct Case {
        int64_t xp;
        int level;
        int wild;
    };
    for (int machine : {1, 2}) {
        // The cases sit on both sides of the steps: 4,999 experience is still level 4 with weight
        // 30, and 5,000 is level 5 with 25. Levels 11 and 14 share weight 20, and level 15 drops
        // to 15.
        for (const Case& c : {Case{4999, 4, 30}, Case{5000, 5, 25}, Case{60000, 9, 25}, Case{100000, 11, 20},
                              Case{160000, 14, 20}, Case{180000, 15, 15}}) {
            setAmounts(10000, 10, c.xp);
            ASSERT_EQ(centre->getLevel(), c.level);
            Game* made = Game::create(machine);
            ASSERT_NE(made, nullptr);
            // 10 is the wild's symbol code.
            EXPECT_EQ(made->getEngine().spinner.weights.at(10), c.wild)
                << "machine " << machine << " level " << c.level;
        }
    }
}

TEST_F(GameFixture, OnlyExactlyOnePuzzlePieceOnMachineTwoIsCollected) {
    // There is one string per reel with a code for each of its four rows. Here a single 14 lies on
    // reel 1.
    open(2, {"14,1,2,3", "4,5,6,7", "1,2,3,4", "5,6,7,8", "9,9,9,9"});
    tapSpin();
    ASSERT_TRUE(landed(1));
    EXPECT_TRUE(game->isPuzzle());
    EXPECT_TRUE(logs->contains("puzzle, size:1"));
    ASSERT_TRUE(stepUntil([&] { return logs->contains("event:unknown event"); }, 5));
    harness.stepFrames(2);
    EXPECT_FALSE(game->isPuzzle()) << "the puzzle pause clears it";
    ASSERT_TRUE(playUntilIdle());
    // Replaces the reels for the next spin in the same scene, so the landing count goes on to 2.
    // Two pieces must not count as a collection.
    game->setDebugReels({"14,1,2,3", "4,14,6,7", "1,2,3,4", "5,6,7,8", "9,9,9,9"});
    tapSpin();
    ASSERT_TRUE(landed(2));
    EXPECT_FALSE(game->isPuzzle());
    // Still the one line from the first spin: two pieces log no size at all.
    EXPECT_EQ(logs->count("puzzle, size:"), 1u);
}

TEST_F(GameFixture, BonusSymbolsOpenTheBonusDialogWithTheirNamesAndPositions) {
    // One bonus symbol on each of the first three reels, so three names and three positions are
    // expected, ordered from left to right.
    open(1, {"13,1,2,3", "4,13,6,7", "1,2,13,4", "5,6,7,8", "9,9,9,9"});
    tapSpin();
    ASSERT_TRUE(landed(1));
    EXPECT_TRUE(game->isBonus());
    EXPECT_EQ(game->getBonusNames(), (std::vector<std::string>(3, "s1-13.png")));
    ASSERT_EQ(game->getBonusPositions().size(), 3u);
    EXPECT_LT(game->getBonusPositions()[0].x, game->getBonusPositions()[1].x);
    ASSERT_TRUE(centre->pendingBonus().has_value()) << "kept until played";
    EXPECT_EQ(centre->pendingBonus()->betPerLine, 20);
    ASSERT_TRUE(stepUntil([&] { return logs->contains("event:SHOW_BONUSGAME"); }, 5));
    harness.stepFrames(2);
    EXPECT_FALSE(game->isBonus());
    EXPECT_EQ(plays("bonus_voice"), 1u);
    ASSERT_TRUE(playUntilIdle());
    EXPECT_FALSE(centre->pendingBonus().has_value());
}

// A scatter on any reel of any machine: the reels land at the set times (the last one rolls fast for
// 7 s more when the scatter is on reels 1 to 4), the result is reported as the last reel settles and
// the machine is ready for the next tap soon after.
class SpinSettles : public GameFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(SpinSettles, WithinTheLandingTimes) {
    const auto [machine, scatterReel] = GetParam();
    std::vector<std::string> reels = kPlain;
    // Swaps the first character of the reel for the scatter's code, which works only while that
    // reel's first code has a single digit.
    reels[static_cast<size_t>(scatterReel)].replace(0, 1, "12");
    open(machine, reels);
    const std::vector<ReelRollDown*>& views = game->getMachineView()->reel_views;
    ASSERT_EQ(views.size(), 5u);
    tapSpin();
    ASSERT_EQ(game->spinsStarted(), 1u);
    const unsigned tapped = harness.framesStepped();
    // Time is counted in stepped frames since the tap, so the result does not depend on how fast
    // the test runs.
    auto since = [&] { return static_cast<float>(harness.framesStepped() - tapped) * kFrame; };
    // -1 means not landed yet; the predicate below fills each entry once, at the first frame it
    // sees that reel at rest.
    std::vector<float> landings(views.size(), -1.f);
    float reported = -1.f;
    ASSERT_TRUE(stepUntil(
        [&] {
            for (size_t k = 0; k < views.size(); ++k)
                if (landings[k] < 0 && !views[k]->rolling) landings[k] = since();
            if (reported < 0 && game->spinsOver() == 1) reported = since();
            return game->isIdle();
        },
        20))
        << "the machine never came back to rest";
    // The index is zero-based: a scatter on reel 5 has no later reel left to roll fast.
    const bool anticipated = scatterReel < 4;
    for (size_t k = 0; k < views.size(); ++k) {
        // Reel 1 lands at 4.0 s and reel 3 at 4.4 s. Reel 5 lands at 4.8 s, or at 11.8 s when a
        // scatter came before it.
        const float expected = 4.0f + 0.2f * static_cast<float>(k) + (anticipated && k == 4 ? 7.0f : 0.f);
        EXPECT_NEAR(landings[k], expected, 2.5f * kFrame) << "reel " << k + 1;
    }
    // The landing movement of the last reel takes a fraction of a second; the report follows it.
    EXPECT_GT(reported, landings[4]);
    EXPECT_LT(reported, landings[4] + 0.5f);
    EXPECT_LT(since(), reported + 2.f) << "idle soon after the report";
    EXPECT_EQ(game->spinsOver(), 1u);
    // A single scatter awards no free spins, which would otherwise start further spins.
    EXPECT_EQ(game->getFreeSpinsLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(MachinesByReel, SpinSettles,
                         ::testing::Combine(::testing::Range(korvel::machine_rules::first_machine,
                                                             korvel::machine_rules::last_machine + 1),
                                            ::testing::Range(0, 5)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores. The reel is shown from 1, so the parameters (1, 2)
                             // become machine1_reel3.
                             return "machine" + std::to_string(std::get<0>(info.param)) + "_reel" +
                                    std::to_string(std::get<1>(info.param) + 1);
                         });

}  // namespace
}  // namespace gametest
