// The full report's figures, against runs of spins whose wins are counted by hand.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "Report.h"
#include "SpinPlayer.h"
#include "Tally.h"
#include "TallyJson.h"
#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

constexpr int64_t kTotalBet = 100;

Json::Value parse(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors;
    return value;
}

// Twelve paid spins of a machine whose total bet is 100 coins, by their whole win: wins of 0.5,
// 1, 2.5, 20 and 200 total bets between losing runs of 2, 3, 1 and 1 spins (the last one still open).
const std::vector<int64_t> kWins = {0, 0, 50, 0, 0, 0, 100, 250, 0, 2000, 20000, 0};

slotsim::Tally tallyOf(const std::vector<int64_t>& wins) {
    slotsim::Tally tally;
    for (int64_t w : wins) {
        ++tally.spins;
        tally.baseWin += w;
        tally.addWin(w, kTotalBet);
        tally.addSources({w, 0, 0, 0});
    }
    return tally;
}

Json::Value reportOf(const slotsim::Tally& tally) {
    slotsim::Options options;
    options.machine = 1;
    return parse(slotsim::Report(options, tally, kTotalBet, 1.0).json());
}

std::string tallyText(const slotsim::Tally& tally) {
    slotsim::JsonWriter out;
    out.beginObject();
    slotsim::TallyJson::write(out, tally);
    out.endObject();
    return out.str();
}

}  // namespace

TEST(SlotsimFullReport, WinBandsHitsAndStreaksCountedByHand) {
    const Json::Value json = reportOf(tallyOf(kWins));
    EXPECT_NEAR(json["hit_frequency"].asDouble(), 5.0 / 12, 1e-11);
    EXPECT_DOUBLE_EQ(json["max_win"].asDouble(), 200);
    // Band by band: the spins in it and its share of the 22,400 coins won. A win on an edge (1, 2, 20,
    // 200 total bets) is in the band it opens.
    const struct {
        const char* band;
        uint64_t count;
        double share;
    } bands[] = {{"0", 7, 0},
                 {"(0,1)", 1, 50.0 / 22400},
                 {"[1,2)", 1, 100.0 / 22400},
                 {"[2,5)", 1, 250.0 / 22400},
                 {"[5,10)", 0, 0},
                 {"[10,20)", 0, 0},
                 {"[20,50)", 1, 2000.0 / 22400},
                 {"[50,100)", 0, 0},
                 {"[100,200)", 0, 0},
                 {"200 and up", 1, 20000.0 / 22400}};
    const Json::Value& distribution = json["win_distribution"];
    ASSERT_EQ(distribution.size(), std::size(bands));
    for (Json::ArrayIndex b = 0; b < distribution.size(); ++b) {
        SCOPED_TRACE(bands[b].band);
        EXPECT_EQ(distribution[b]["band"].asString(), bands[b].band);
        EXPECT_EQ(distribution[b]["count"].asUInt64(), bands[b].count);
        EXPECT_NEAR(distribution[b]["share_of_spins"].asDouble(), bands[b].count / 12.0, 1e-12);
        EXPECT_NEAR(distribution[b]["share_of_return"].asDouble(), bands[b].share, 1e-12);
    }
    // Losing runs of 2 (before the first win), 3, 1 and 1 (cut by the last spin).
    EXPECT_EQ(json["longest_losing_streak"].asUInt64(), 3u);
    const Json::Value& streaks = json["losing_streaks"];
    ASSERT_EQ(streaks.size(), 10u);
    const uint64_t expected[] = {2, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    const char* lengths[] = {"1",     "2",     "3-4",     "5-9",     "10-19",
                             "20-49", "50-99", "100-199", "200-499", "500 and up"};
    for (Json::ArrayIndex b = 0; b < streaks.size(); ++b) {
        EXPECT_EQ(streaks[b]["length"].asString(), lengths[b]);
        EXPECT_EQ(streaks[b]["count"].asUInt64(), expected[b]) << lengths[b];
    }
}

TEST(SlotsimFullReport, NoWinAtAllIsOneStreakAndAnEmptyReturn) {
    const Json::Value json = reportOf(tallyOf(std::vector<int64_t>(600, 0)));
    EXPECT_EQ(json["longest_losing_streak"].asUInt64(), 600u);
    EXPECT_EQ(json["losing_streaks"][9]["count"].asUInt64(), 1u);  // 500 and up
    EXPECT_EQ(json["win_distribution"][0]["share_of_return"].asDouble(), 0.0);
    EXPECT_EQ(json["hit_frequency"].asDouble(), 0.0);
}

TEST(SlotsimFullReport, SpreadVolatilityAndTheSpinsTheReturnNeeds) {
    // Half the spins pay 2 total bets, half nothing: mean 1, standard deviation 1.
    std::vector<int64_t> wins;
    for (int i = 0; i < 1000; ++i) wins.push_back(i % 2 == 0 ? 0 : 2 * kTotalBet);
    const Json::Value json = reportOf(tallyOf(wins));
    EXPECT_DOUBLE_EQ(json["stdev_per_spin"].asDouble(), 1.0);
    EXPECT_NEAR(json["volatility_index_90"].asDouble(), 1.6449, 1e-4);
    EXPECT_NEAR(json["volatility_index_95"].asDouble(), 1.9600, 1e-4);
    // n = (1.96 x 1 / 0.005)^2 and (1.96 / 0.001)^2, rounded up.
    EXPECT_NEAR(json["spins_for_rtp_within_0_5_percent"].asDouble(), 153659, 1);
    EXPECT_NEAR(json["spins_for_rtp_within_0_1_percent"].asDouble(), 3841459, 1);
    // All of it is the base game's: its interval is the total's, the other sources' are empty.
    EXPECT_NEAR(json["rtp_ci95"]["base"][0].asDouble(), json["total_rtp_ci95"][0].asDouble(), 1e-12);
    EXPECT_NEAR(json["rtp_ci95"]["base"][1].asDouble(), 1 + 1.96 / std::sqrt(1000.0), 1e-4);
    EXPECT_EQ(json["rtp_ci95"]["bonus"][0].asDouble(), 0.0);
    EXPECT_EQ(json["rtp_ci95"]["bonus"][1].asDouble(), 0.0);
}

TEST(SlotsimFullReport, EachSourceHasItsOwnInterval) {
    // Four spins: the bonus pays 4 total bets on one of them, the base game 1 on every one.
    slotsim::Tally tally;
    for (int i = 0; i < 4; ++i) {
        const int64_t bonus = i == 0 ? 4 * kTotalBet : 0;
        ++tally.spins;
        tally.baseWin += kTotalBet;
        tally.bonusWin += bonus;
        tally.addWin(kTotalBet + bonus, kTotalBet);
        tally.addSources({kTotalBet, 0, bonus, 0});
    }
    const Json::Value json = reportOf(tally);
    // The base game never varies; the bonus is 4 with chance 1/4: mean 1, deviation sqrt(3).
    EXPECT_DOUBLE_EQ(json["rtp_ci95"]["base"][0].asDouble(), 1.0);
    EXPECT_DOUBLE_EQ(json["rtp_ci95"]["base"][1].asDouble(), 1.0);
    EXPECT_NEAR(json["rtp_ci95"]["bonus"][1].asDouble() - 1.0, 1.959964 * std::sqrt(3.0) / 2, 1e-5);
}

// A tally of spins played one stretch after another equals the tally of the whole run, wherever the
// stretches are cut: losing runs go on across the cut, and every count and sum adds up exactly.
TEST(SlotsimFullReport, StretchesMergeIntoTheWholeRunAtEveryCut) {
    const std::string whole = tallyText(tallyOf(kWins));
    for (size_t a = 0; a <= kWins.size(); ++a) {
        for (size_t b = a; b <= kWins.size(); ++b) {
            slotsim::Tally merged = tallyOf({kWins.begin(), kWins.begin() + a});
            merged.merge(tallyOf({kWins.begin() + a, kWins.begin() + b}));
            merged.merge(tallyOf({kWins.begin() + b, kWins.end()}));
            ASSERT_EQ(tallyText(merged), whole) << "cut at " << a << " and " << b;
        }
    }
}

TEST(SlotsimFullReport, TallyReadsBackWhatItWrote) {
    slotsim::Tally tally = tallyOf(kWins);
    tally.winSquares = static_cast<slotsim::Wide>(UINT64_MAX) * 1000003;  // beyond 64 bits
    const Json::Value json = parse(tallyText(tally));
    slotsim::Tally read;
    std::string error;
    ASSERT_TRUE(slotsim::TallyJson::read(json["tally"], read, error)) << error;
    EXPECT_EQ(tallyText(read), tallyText(tally));
    EXPECT_TRUE(read.winSquares == tally.winSquares);

    Json::Value broken = json["tally"];
    broken["hits"] = -1;
    EXPECT_FALSE(slotsim::TallyJson::read(broken, read, error));
    EXPECT_NE(error.find("\"hits\""), std::string::npos) << error;
    broken = json["tally"];
    broken["win_squares"] = "340282366920938463463374607431768211456";  // 2^128
    EXPECT_FALSE(slotsim::TallyJson::read(broken, read, error));
    broken = json["tally"];
    broken["band_spins"].resize(3);
    EXPECT_FALSE(slotsim::TallyJson::read(broken, read, error));
}

namespace {

// Machine 2's specials and rules with one ordinary symbol that pays each of the 50 lines 1 bet when
// five of it stand in a row (as in the simulator's other tests).
korvel::engine flatMachine() {
    korvel::machine_rules rules = korvel::machine_rules::for_machine(2, 1);
    rules.codes = "1,11,12,13,14";
    rules.types = "1,3,3,3,3";
    rules.heights = "1,1,1,1,1";
    rules.weights = "1,1,1,1,1";
    rules.combs = {{1, 1, "5", "1"}};
    korvel::engine e;
    EXPECT_TRUE(korvel::machine_config::apply(e, rules).ok());
    return e;
}

}  // namespace

TEST(SlotsimFullReport, FeaturesWithTheirMeanPay) {
    korvel::nrand48_source source{5};
    korvel::scoped_random_source installed{source};
    const korvel::engine engine = flatMachine();
    slotsim::SpinPlayer player(engine, 2, 1, 10);
    slotsim::Tally tally;
    // A scatter spin: ten free spins of five of a kind on every line, 500 coins each.
    const korvel::result scatter =
        engine.spin_debug({"12,1,1,1", "12,1,1,1", "12,1,1,1", "1,1,1,1", "1,1,1,1"}, 10);
    player.settle(scatter, tally);
    // Seven single puzzle pieces: the seventh completes the puzzle.
    const korvel::result piece =
        engine.spin_debug({"14,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1"}, 10);
    for (int i = 0; i < 7; ++i) player.settle(piece, tally);
    slotsim::Options options;
    options.machine = 2;
    const Json::Value json = parse(slotsim::Report(options, tally, 500, 1.0).json());
    const Json::Value& features = json["features"];
    EXPECT_EQ(features["free_spin_awards"]["count"].asUInt64(), 1u);
    EXPECT_DOUBLE_EQ(features["free_spin_awards"]["mean_pay"].asDouble(), 10.0);  // 10 x 500 / 500
    EXPECT_EQ(features["puzzle_completions"]["count"].asUInt64(), 1u);
    EXPECT_NEAR(features["puzzle_completions"]["mean_pay"].asDouble(),
                static_cast<double>(tally.puzzleWin) / 500.0, 1e-11);
    EXPECT_GT(tally.puzzleWin, 0);
    EXPECT_EQ(features["bonus_games"]["count"].asUInt64(), 0u);
    EXPECT_EQ(features["bonus_games"]["mean_pay"].asDouble(), 0.0);
    // Every spin stood five in a row on the lines its specials miss: the eight paid ones and the ten
    // free spins, each at what that spin paid.
    ASSERT_TRUE(scatter.five_of_kind && piece.five_of_kind);
    EXPECT_EQ(features["five_of_kind"]["count"].asUInt64(), 18u);
    EXPECT_NEAR(features["five_of_kind"]["mean_pay"].asDouble(),
                static_cast<double>(scatter.payout + 10 * 500 + 7 * piece.payout) / 18 / 500, 1e-11);
    EXPECT_DOUBLE_EQ(
        json["rtp_ci95"]["free_spins"][0].asDouble() + json["rtp_ci95"]["free_spins"][1].asDouble(),
        2 * json["free_spins_rtp"].asDouble());
}
