// The simulator's parts: flags, counting rules, report figures and the window report.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <sstream>

#include "ExactReturn.h"
#include "JsonWriter.h"
#include "Options.h"
#include "Report.h"
#include "Simulation.h"
#include "SpinPlayer.h"
#include "WindowReport.h"
#include "korvel/machine_config.h"
#include "korvel/machine_rules.h"
#include "korvel/nrand48_source.h"
#include "korvel/prize_rules.h"
#include "korvel/scoped_random_source.h"

namespace {

// A text that doesn't parse marks the test as failed but doesn't stop it: the value is still
// returned, so the checks after it run too, and the message carries the whole text that was
// refused.
Json::Value parse(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors << "\n"
                                                                                       << text;
    return value;
}

// A machine whose only ordinary symbol makes every free spin pay each of the 50 lines once,
// with machine 2's special symbols and rules.
korvel::engine flat_machine() {
    // The four lists run in parallel, so entry i of each belongs to the same symbol: code 1 has
    // type 1, codes 11 to 14 have type 3, and each of the five has height 1 and weight 1. A symbol
    // added to one list has to be added to all four. Whatever isn't assigned here stays as machine
    // 2 has it at level 1.
    korvel::machine_rules rules = korvel::machine_rules::for_machine(2, 1);
    rules.codes = "1,11,12,13,14";
    rules.types = "1,3,3,3,3";
    rules.heights = "1,1,1,1,1";
    rules.weights = "1,1,1,1,1";
    rules.combs = {{1, 1, "5", "1"}};
    korvel::engine e;
    const korvel::config_status status = korvel::machine_config::apply(e, rules);
    EXPECT_TRUE(status.ok()) << status.message();
    return e;
}

// The order of the members matters, because C++ builds them from top to bottom and destroys them
// in reverse: the source must exist before it is installed and must outlive the installation. The
// fixed seed gives each test the same random numbers on every run.
class SpinPlayerTest : public ::testing::Test {
  protected:
    korvel::nrand48_source source{99};
    korvel::scoped_random_source installed{source};
    korvel::engine engine = flat_machine();
};

}  // namespace

// The error is the beginning the message must have, not the whole message, so a case may leave out
// the variable rest.
struct FlagCase {
    std::vector<std::string> args;
    const char* error;
};

TEST(SlotsimOptions, BadFlagsAreNamed) {
    // The seed case has twenty nines, more than the largest unsigned 64-bit number
    // (18446744073709551615), so it checks overflow and not just bad digits. The cases --json=1
    // and --exact=1 check that a switch without a value is refused when it is given one.
    const FlagCase cases[] = {
        {{}, "--machine is required"},
        {{"--machine"}, "--machine needs a value"},
        {{"--machine", "7"}, "bad value for --machine: \"7\" (expected a machine from 0 to 6)"},
        {{"--machine", "1", "--level", "0"}, "bad value for --level: \"0\""},
        {{"--machine", "1", "--bet", "-5"}, "bad value for --bet: \"-5\""},
        {{"--machine", "1", "--spins", "1e6"}, "bad value for --spins: \"1e6\""},
        {{"--machine", "1", "--threads", "0"}, "bad value for --threads: \"0\""},
        {{"--machine", "1", "--seed", "99999999999999999999"}, "bad value for --seed"},
        {{"--machine", "1", "--speed", "3"}, "unknown flag --speed"},
        {{"--machine", "1", "--json=1"}, "unknown flag --json"},
        {{"--machine", "1", "spins"}, "unexpected argument \"spins\""},
        {{"--machine", "1", "--engine", "quick"},
         "bad value for --engine: \"quick\" (expected fast or reference)"},
        {{"--machine", "1", "--exact=1"}, "unknown flag --exact"},
    };
    for (const FlagCase& c : cases) {
        // Each case parses into fresh options, so a value read before the error in one case can't
        // carry over into the next.
        slotsim::Options options;
        std::string error;
        EXPECT_FALSE(options.parse(c.args, error));
        // Searching backwards from position 0 can match only at the start of the text, so this is
        // a prefix test: the result is 0 when the message begins with the expected words and npos
        // otherwise.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(SlotsimOptions, DefaultsAndBothSpellings) {
    slotsim::Options options;
    std::string error;
    // Here --machine 3 is the spelling with a separate value and --seed=42 the one with an equals
    // sign. Level and bet are left out on purpose, so the 1 and 10 checked below are the defaults.
    ASSERT_TRUE(options.parse({"--machine", "3", "--seed=42", "--json", "--threads", "2"}, error)) << error;
    EXPECT_EQ(options.machine, 3);
    EXPECT_EQ(options.level, 1);
    EXPECT_EQ(options.bet, 10);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.threads, 2);
    EXPECT_TRUE(options.json);
    EXPECT_FALSE(options.windowMode);
    EXPECT_FALSE(options.reference);
    EXPECT_FALSE(options.exact);
    slotsim::Options reference;
    ASSERT_TRUE(reference.parse({"--machine", "3", "--engine=reference", "--exact"}, error)) << error;
    EXPECT_TRUE(reference.reference);
    EXPECT_TRUE(reference.exact);
    slotsim::Options cores;
    ASSERT_TRUE(cores.parse({"--machine", "0"}, error));
    // Without --threads the number isn't fixed by the test, so only the lower bound of one thread
    // is checked.
    EXPECT_GE(cores.threads, 1);
}

TEST(SlotsimJson, WritesNestedValuesInOrder) {
    slotsim::JsonWriter out;
    out.beginObject().key("b").number(-3).key("a").beginArray().real(0.5).boolean(true).endArray();
    out.key("t").text("q\"\n").key("e").beginArray().endArray().endObject();
    EXPECT_EQ(out.str(), "{\"b\": -3, \"a\": [0.5, true], \"t\": \"q\\\"\\u000a\", \"e\": []}");
}

TEST_F(SpinPlayerTest, ScatterPlaysTenFreeSpins) {
    slotsim::SpinPlayer player(engine, 2, 1, 10);
    slotsim::Tally tally;
    // Symbol 12 stands on the first three reels, which is what awards the free spins. One call to
    // settle plays the base spin's award to its end, so the tally below already holds all ten free
    // spins.
    player.settle(engine.spin_debug({"12,1,1,1", "12,1,1,1", "12,1,1,1", "1,1,1,1", "1,1,1,1"}, 10), tally);
    EXPECT_EQ(tally.spins, 1u);
    EXPECT_EQ(tally.freeSpinAwards, 1u);
    // Ten free spins times 50 lines times 10 for each line makes 5000. The sum is exact, although
    // the free spins are drawn at random, because each of them pays the same on this machine.
    EXPECT_EQ(tally.freeSpinsWin, 10 * 50 * 10);
    // One base spin and ten free spins make 11, while the spins counter above stays at 1: free
    // spins aren't counted as spins.
    EXPECT_EQ(tally.fiveOfKinds, 11u);  // the base spin and every free spin
    EXPECT_EQ(tally.bonusGames, 0u);
    EXPECT_EQ(tally.winSum, tally.baseWin + tally.freeSpinsWin);
}

TEST_F(SpinPlayerTest, BonusPaysThreePicksOfTheLevelsBase) {
    for (int level : {1, 12, 30}) {
        SCOPED_TRACE(level);
        slotsim::SpinPlayer player(engine, 2, level, 10);
        slotsim::Tally tally;
        // Symbol 13 is on reels one, two, four and five, in different rows, and missing from the
        // third. The window holds no 12, so free spins can't add to the win.
        player.settle(engine.spin_debug({"13,1,1,1", "1,13,1,1", "1,1,1,1", "13,1,1,1", "1,1,13,1"}, 10),
                      tally);
        const int64_t base = korvel::prize_rules::bonus_base(level);
        EXPECT_EQ(tally.bonusGames, 1u);
        // The picks are random, so the test sets bounds: three picks of at least the base, and a
        // total below three times six bases. With a base of 1 and a bet of 10 the win would lie
        // from 30 up to, but not including, 180.
        EXPECT_GE(tally.bonusWin, 3 * base * 10);
        EXPECT_LT(tally.bonusWin, 3 * 6 * base * 10);
        EXPECT_EQ(tally.freeSpinAwards, 0u);
    }
}

TEST_F(SpinPlayerTest, SeventhPuzzlePiecePaysOnMachineTwoOnly) {
    // Both windows are spun once and settled many times. The count of pieces is kept by the player
    // and not by the result or the tally, so the number of settle calls decides when the prize is
    // paid.
    const korvel::result one_piece =
        engine.spin_debug({"14,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1"}, 10);
    const korvel::result two_pieces =
        engine.spin_debug({"14,1,1,1", "1,14,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1"}, 10);
    slotsim::SpinPlayer puzzle(engine, 2, 1, 10);
    slotsim::Tally tally;
    // Six single pieces bring the count to six. The window with two pieces adds nothing, so the
    // next single piece is the seventh and pays between 2000 and 5990, both included.
    for (int i = 0; i < 6; ++i) puzzle.settle(one_piece, tally);
    puzzle.settle(two_pieces, tally);  // two pieces meet no rule
    EXPECT_EQ(tally.puzzleWin, 0);
    puzzle.settle(one_piece, tally);
    EXPECT_GE(tally.puzzleWin, 200 * 10);
    EXPECT_LE(tally.puzzleWin, 599 * 10);
    const int64_t first = tally.puzzleWin;
    // Six more pieces would pay again if the count had stayed at seven or had restarted at one. An
    // unchanged win shows that it went back to zero.
    for (int i = 0; i < 6; ++i) puzzle.settle(one_piece, tally);
    EXPECT_EQ(tally.puzzleWin, first);  // the count started again after the seventh

    // The engine and the window are the same as before, and only the machine number given to the
    // player differs. Fourteen pieces would be enough for two prizes on machine 2.
    slotsim::SpinPlayer other(engine, 1, 1, 10);
    slotsim::Tally none;
    for (int i = 0; i < 14; ++i) other.settle(one_piece, none);
    EXPECT_EQ(none.puzzleWin, 0);
}

TEST_F(SpinPlayerTest, ExperienceSymbolsAreCounted) {
    slotsim::SpinPlayer player(engine, 2, 1, 10);
    slotsim::Tally tally;
    player.settle(engine.spin_debug({"11,1,1,1", "1,1,1,1", "1,1,1,11", "1,1,1,1", "1,1,1,1"}, 10), tally);
    player.settle(engine.spin_debug({"11,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1"}, 10), tally);
    // The first window has symbol 11 on reels one and three, the second has it once, and the tally
    // adds up over both calls: 2 + 1 = 3. Position and row don't matter.
    EXPECT_EQ(tally.expSymbols, 3u);
}

TEST(SpinPlayerLobby, PrizeTableOfTheSingleRow) {
    korvel::engine lobby;
    ASSERT_TRUE(korvel::machine_config::configure(lobby, 0, 1).ok());
    slotsim::SpinPlayer player(lobby, 0, 1, 1);
    slotsim::Tally tally;
    // The lobby machine has three reels of one row, so each column string is a single code, and
    // its results go through settleLobby instead of settle.
    player.settleLobby(lobby.spin_debug({"7", "7", "7"}, 1), tally);
    player.settleLobby(lobby.spin_debug({"0", "1", "2"}, 1), tally);
    // Coins add up over both spins while maxWin keeps the larger one: 77000 from one spin leaves
    // 120 for the other. Both spins count as hits.
    EXPECT_EQ(tally.coins, 77120);
    EXPECT_EQ(tally.gems, 50);
    EXPECT_EQ(tally.maxWin, 77000);
    EXPECT_EQ(tally.hits, 2u);
}

TEST(SlotsimReport, FiguresFromTheTally) {
    slotsim::Options options;
    options.machine = 1;
    options.threads = 4;
    slotsim::Tally tally;
    tally.spins = 1000;
    tally.baseWin = 400000;  // total bet 500: 0.8
    tally.freeSpinsWin = 50000;
    tally.bonusWin = 25000;
    tally.freeSpinAwards = 12;
    // Wins of 0 and 1000 at a total bet of 500 are returns of 0 and 2, so the mean is 1 and the
    // deviation exactly 1, dividing by the number of spins and not by one less. These calls don't
    // advance the spin count or the separate wins, which is why those are set by hand above.
    for (int i = 0; i < 1000; ++i) tally.addWin(i % 2 == 0 ? 0 : 1000, 500);
    const slotsim::Report report(options, tally, 500, 2.0);
    EXPECT_DOUBLE_EQ(report.baseRtp(), 0.8);
    // The three wins add up to 475000, and 1000 spins at 500 cost 500000, which gives 0.95. The
    // mean of the addWin calls, 1.0, plays no part in this figure.
    EXPECT_DOUBLE_EQ(report.totalRtp(), 0.95);
    EXPECT_DOUBLE_EQ(report.stdevPerSpin(), 1.0);
    const Json::Value json = parse(report.json());
    const std::vector<std::string> keys = {"machine",
                                           "level",
                                           "bet",
                                           "spins",
                                           "seed",
                                           "threads",
                                           "total_bet",
                                           "base_rtp",
                                           "free_spins_rtp",
                                           "bonus_rtp",
                                           "puzzle_rtp",
                                           "total_rtp",
                                           "total_rtp_ci95",
                                           "hit_frequency",
                                           "free_spin_awards_per_1000",
                                           "bonus_games_per_1000",
                                           "five_of_kind_per_1000",
                                           "exp_symbols_per_spin",
                                           "stdev_per_spin",
                                           "max_win",
                                           "spins_per_second"};
    // The full report beside them, and the raw counts a merge reads.
    const std::vector<std::string> added = {"rng",
                                            "volatility_index_90",
                                            "volatility_index_95",
                                            "rtp_ci95",
                                            "spins_for_rtp_within_0_5_percent",
                                            "spins_for_rtp_within_0_1_percent",
                                            "win_distribution",
                                            "features",
                                            "longest_losing_streak",
                                            "losing_streaks",
                                            "tally"};
    // The size is compared as well as the names, so a member added to the report fails here until
    // it is listed: 21 keys and 11 added ones make 32.
    EXPECT_EQ(json.getMemberNames().size(), keys.size() + added.size());
    for (const std::string& key : keys) EXPECT_TRUE(json.isMember(key)) << key;
    for (const std::string& key : added) EXPECT_TRUE(json.isMember(key)) << key;
    EXPECT_DOUBLE_EQ(json["total_rtp"].asDouble(), 0.95);
    // Element 0 is the lower end of the interval. The standard error is the deviation 1 divided by
    // the root of 1000, so the bound is about 0.95 - 0.062 = 0.888.
    EXPECT_NEAR(json["total_rtp_ci95"][0].asDouble(), 0.95 - 1.959963985 / std::sqrt(1000.0), 1e-9);
    EXPECT_DOUBLE_EQ(json["hit_frequency"].asDouble(), 0.5);
    EXPECT_DOUBLE_EQ(json["free_spin_awards_per_1000"].asDouble(), 12);
    // The largest win is reported as a multiple of the total bet: 1000 / 500 = 2. Likewise the
    // speed below is 1000 spins divided by the 2 seconds given to the report.
    EXPECT_DOUBLE_EQ(json["max_win"].asDouble(), 2);
    EXPECT_EQ(json["spins_per_second"].asInt(), 500);
    EXPECT_NE(report.table().find("total rtp"), std::string::npos);
}

TEST(SlotsimReport, DistanceFromTheExactReturnInStandardErrors) {
    slotsim::Options options;
    options.machine = 1;
    slotsim::Tally tally;
    for (int i = 0; i < 400; ++i) tally.addWin(i % 2 == 0 ? 0 : 1000, 500);  // mean 1, stdev 1
    tally.spins = 400;
    slotsim::Report report(options, tally, 500, 1.0);
    EXPECT_EQ(report.json().find("z_score"), std::string::npos) << "no exact figures, no distance";
    slotsim::ExactReturn::Figures exact;
    exact.totalRtp = 0.9;
    report.compareWith(exact);
    // With a deviation of 1 over 400 spins the standard error is 1/20 = 0.05, so a distance of 0.1
    // is two standard errors. The measured 1.0 comes from the addWin calls, since the separate
    // wins are left at zero here.
    EXPECT_DOUBLE_EQ(report.zScore(), (1.0 - 0.9) / (1.0 / 20.0));
    const Json::Value json = parse(report.json());
    EXPECT_DOUBLE_EQ(json["exact_total_rtp"].asDouble(), 0.9);
    EXPECT_DOUBLE_EQ(json["z_score"].asDouble(), 2.0);
    EXPECT_NE(report.table().find("distance from exact (s.e.)  +2.00"), std::string::npos) << report.table();
}

TEST(SlotsimReport, LargestSeedIsReportedAsGiven) {
    slotsim::Options options;
    options.machine = 1;
    options.seed = 18446744073709551615ULL;
    slotsim::Tally tally;
    tally.spins = 1;
    // The text is searched without parsing it, so the digits are checked as written: a double
    // would round this seed up to 18446744073709551616. The comma in the pattern makes sure that
    // no further digits follow.
    EXPECT_NE(slotsim::Report(options, tally, 500, 1.0).json().find("\"seed\": 18446744073709551615,"),
              std::string::npos);
}

TEST(SlotsimReport, LobbyMachineReportsCoinsAndGems) {
    slotsim::Options options;
    options.machine = 0;
    slotsim::Tally tally;
    tally.spins = 4;
    tally.coins = 1000;
    tally.gems = 2;
    // Lobby figures are means per spin, 1000 / 4 coins and 2 / 4 gems. The return figures must be
    // absent, not zero.
    const Json::Value json = parse(slotsim::Report(options, tally, 1, 1.0).json());
    EXPECT_DOUBLE_EQ(json["mean_coins"].asDouble(), 250);
    EXPECT_DOUBLE_EQ(json["mean_gems"].asDouble(), 0.5);
    EXPECT_FALSE(json.isMember("total_rtp"));
    EXPECT_FALSE(json.isMember("base_rtp"));
}

TEST(SlotsimWindow, PayingLinesWithTheirIndexes) {
    korvel::engine e;
    ASSERT_TRUE(korvel::machine_config::configure(e, 1, 1).ok());
    slotsim::WindowReport window(e);
    std::string error;
    ASSERT_TRUE(window.evaluate("7,1,2,3;7,4,5,6;7,8,9,1;4,1,3,2;5,2,12,3", 10, error)) << error;
    const Json::Value json = parse(window.json());
    EXPECT_EQ(json["payout"].asInt64(), 150);
    EXPECT_FALSE(json["five_of_kind"].asBool());
    ASSERT_EQ(json["outcomes"].size(), 1u);
    EXPECT_EQ(json["outcomes"][0]["index"].asInt(), 0);
    // The lookline marks which reels take part in the win: the third seven is marked with 1, and
    // the 4 on the fourth reel with 0.
    EXPECT_EQ(json["outcomes"][0]["lookline"][2].asInt(), 1);
    EXPECT_EQ(json["outcomes"][0]["lookline"][3].asInt(), 0);
    EXPECT_EQ(json["wicombinations"].size(), 0u);  // one scatter meets no rule
    EXPECT_NE(window.table().find("line 0 rows 0,0,0,0,0 pays 150"), std::string::npos);
}

TEST(SlotsimWindow, IndexIsThePositionOfTheLineInTheConfiguration) {
    korvel::engine e;
    ASSERT_TRUE(korvel::machine_config::configure(e, 1, 1).ok());
    slotsim::WindowReport window(e);
    std::string error;
    // Symbol 9 from the top left to the bottom right: line 47 "0,0,1,2,3" is index 46, and line 21
    // "0,0,1,0,0" (index 20) shares its first three cells.
    ASSERT_TRUE(window.evaluate("9,1,2,3;9,4,5,6;1,9,5,6;1,2,9,3;1,2,3,9", 10, error)) << error;
    const Json::Value json = parse(window.json());
    ASSERT_EQ(json["outcomes"].size(), 2u);
    EXPECT_EQ(json["outcomes"][0]["index"].asInt(), 46);
    EXPECT_EQ(json["outcomes"][0]["payout"].asInt(), 1500);
    EXPECT_EQ(json["outcomes"][1]["index"].asInt(), 20);
    EXPECT_EQ(json["outcomes"][1]["payout"].asInt(), 150);
}

// The fast path and the reference engine give the same report, every figure but the speed, over more
// than one block of spins. Each machine is its own test, at one level and seed.
class SlotsimEngines : public ::testing::TestWithParam<int> {};

TEST_P(SlotsimEngines, SameReportFromBothEngines) {
    const int machine = GetParam();
    const std::string level = std::to_string(1 + 4 * machine);  // 1, 5, ... 25: every wild band
    Json::Value reports[2];
    // The loop variable is both the choice of engine and the slot in reports: 0 is the fast path,
    // 1 the reference. Both runs get the same seed and thread count, without which the reports
    // couldn't be compared.
    for (int reference = 0; reference < 2; ++reference) {
        slotsim::Options options;
        std::string error;
        ASSERT_TRUE(options.parse(
            {"--machine", std::to_string(machine), "--level", level, "--spins", "70000", "--seed",
             std::to_string(100 + machine), "--threads", "2", "--engine", reference ? "reference" : "fast"},
            error));
        slotsim::Simulation simulation(options);
        // The simulation has to be prepared before it runs. A failure here ends the whole test, so
        // the comparison below never sees an empty report.
        ASSERT_TRUE(simulation.prepare(error)) << error;
        const slotsim::Tally tally = simulation.run();
        reports[reference] = parse(slotsim::Report(options, tally, simulation.totalBet(), 1.0).json());
        reports[reference].removeMember("spins_per_second");
    }
    EXPECT_EQ(reports[0], reports[1]);
}

// The range leaves out its end, so one is added to include the last machine.
INSTANTIATE_TEST_SUITE_P(EveryMachine, SlotsimEngines,
                         ::testing::Range(korvel::machine_rules::lobby_machine,
                                          korvel::machine_rules::last_machine + 1));
