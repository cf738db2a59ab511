// The exact return from the rules: against windows enumerated and paid by the engine itself, against
// reels whose chances can be counted by hand, and against simulations of the two-cell machines.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawOdds.h"
#include "ExactReturn.h"
#include "Options.h"
#include "ReelModel.h"
#include "Report.h"
#include "Simulation.h"
#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

korvel::engine built(const korvel::machine_rules& rules) {
    korvel::nrand48_source shuffle(3);
    korvel::scoped_random_source installed(shuffle);
    korvel::engine e;
    const korvel::config_status status = korvel::machine_config::apply(e, rules);
    EXPECT_TRUE(status.ok()) << status.message();
    return e;
}

// Three reels of two rows; pool sizes that divide 2^31, so every draw is exactly uniform.
korvel::machine_rules small_machine() {
    korvel::machine_rules rules;
    rules.paylines = {"0,0,0", "1,1,1", "0,1,0", "1,0,1"};
    rules.codes = "1,2,10,11,12";
    rules.types = "1,1,2,3,3";
    rules.heights = "1,1,1,1,1";
    rules.weights = "2,1,1,1,1";
    rules.rows = 2;
    rules.cols = 3;
    rules.specials = {{"11,12", "2,1", "100,49"}};
    rules.combs = {{1, 1, "2,3", "2,10"}, {2, 1, "3", "40"}, {10, 2, "2,3", "10,100"}};
    rules.wicombs = {{11, 3, "1,2", "1,2"}, {12, 3, "1", "1"}};
    return rules;
}

}  // namespace

TEST(ExactReturn, FreeSpinLinesMatchEveryWindowPaidByTheEngine) {
    const korvel::engine e = built(small_machine());
    // Every window of the ordinary pool (1 and 2 and the wild 10, chances 1/2, 1/4, 1/4), paid by the
    // engine's own evaluation and weighed by its chance.
    const int codes[] = {1, 2, 10};
    const double chance[] = {0.5, 0.25, 0.25};
    double expected = 0;
    for (int w = 0; w < 729; ++w) {
        std::vector<std::string> reels(3);
        double p = 1;
        for (int cell = 0, rest = w; cell < 6; ++cell, rest /= 3) {
            reels[static_cast<size_t>(cell / 2)] += (cell % 2 ? "," : "") + std::to_string(codes[rest % 3]);
            p *= chance[rest % 3];
        }
        expected += p * static_cast<double>(e.spin_debug(reels, 1).payout);
    }
    // The free spins' return is their line pays times ten per scatter award; no scatter here means
    // looking at the base game of a spin that never places specials.
    korvel::machine_rules plain = small_machine();
    plain.specials.clear();
    plain.codes = "1,2,10";
    plain.types = "1,1,2";
    plain.heights = "1,1,1";
    plain.weights = "2,1,1";
    const korvel::engine no_specials = built(plain);
    const slotsim::ExactReturn::Figures figures = slotsim::ExactReturn(no_specials, 1, 1).figures();
    EXPECT_NEAR(figures.baseRtp * 4, expected, 1e-12);
}

TEST(ExactReturn, LimitsChancesAndTheGateOfSpecials) {
    const korvel::engine e = built(small_machine());
    const slotsim::ExactReturn::Figures f = slotsim::ExactReturn(e, 1, 1).figures();
    // Specials come on one paid spin in three (a draw below 3 giving 1, of 2^31 values 715827883 do).
    const double gate = 715827883.0 / 2147483648.0;
    EXPECT_DOUBLE_EQ(slotsim::DrawOdds::below(1, 3), gate);
    // Per reel: the exp code 11 or the scatter code 12, each half the time. 12 passes its chance of
    // 49 half the time and counts once a spin (limit 1): the first 12 drawn decides the scatter.
    const double pass = slotsim::DrawOdds::atMost(49, 100);
    EXPECT_NEAR(pass, 0.5, 1e-7);
    EXPECT_NEAR(f.freeSpinAwardsPer1000, 1000 * gate * (7.0 / 8.0) * pass, 1e-9);
    // Exp symbols: the count of 11 placed on three reels, within its limit of 2.
    double exp = 0;
    // Walk the 8 draw patterns of 11 (bit set) and 12 on the three reels.
    for (int pattern = 0; pattern < 8; ++pattern) {
        int elevens = 0;
        for (int reel = 0; reel < 3; ++reel) elevens += (pattern >> reel) & 1;
        exp += std::min(elevens, 2) / 8.0;
    }
    EXPECT_NEAR(f.expSymbolsPerSpin, gate * exp, 1e-12);
}

TEST(ReelModel, TwoCellSymbolsAndWhereASpecialLands) {
    // Rows 2: a two-cell 7 half the time, else two one-cell 1s (a 7 cannot follow a 1).
    korvel::machine_rules rules;
    rules.paylines = {"0"};
    rules.codes = "1,7,12";
    rules.types = "1,1,3";
    rules.heights = "1,2,1";
    rules.weights = "1,1,1";
    rules.rows = 2;
    rules.cols = 1;
    const korvel::engine e = built(rules);
    const slotsim::ReelModel reel(e.spinner);
    const int one = reel.display(1, 1), seven = reel.display(1, 7), special = reel.display(3, 12);
    struct Case {
        int row;
        int display;
        double plain;
        double with_special;  // a one-cell special lands only on a one-cell symbol
    };
    const Case cases[] = {{0, seven, 0.5, 0.5}, {1, seven, 0.5, 0.5},  {0, one, 0.5, 0.25},
                          {1, one, 0.5, 0.25},  {0, special, 0, 0.25}, {1, special, 0, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 100 + c.display);
        EXPECT_DOUBLE_EQ(reel.shows(c.row, c.display), c.plain);
        EXPECT_DOUBLE_EQ(reel.showsWith(c.row, c.display, 1, special), c.with_special);
    }
    EXPECT_DOUBLE_EQ(reel.shows(5, reel.missing()), 1.0);
    const std::vector<double> twelves = reel.codeCount(12, 1, 12);
    EXPECT_DOUBLE_EQ(twelves[0], 0.5);
    EXPECT_DOUBLE_EQ(twelves[1], 0.5);
    const std::vector<double> ones = reel.codeCount(1, 1, 12);
    EXPECT_DOUBLE_EQ(ones[1], 0.5);  // one of the two 1s replaced
    EXPECT_DOUBLE_EQ(ones[0], 0.5);  // the 7
}

// The machines with two-cell symbols, simulated: the report's distance from the exact return.
TEST(ExactReturn, TwoCellMachinesAgreeWithTheirSimulation) {
    for (int machine : {5, 6}) {
        SCOPED_TRACE(machine);
        slotsim::Options options;
        std::string error;
        ASSERT_TRUE(options.parse(
            {"--machine", std::to_string(machine), "--spins", "400000", "--seed", "11", "--threads", "2"},
            error));
        slotsim::Simulation simulation(options);
        ASSERT_TRUE(simulation.prepare(error)) << error;
        slotsim::Report report(options, simulation.run(), simulation.totalBet(), 1.0);
        report.compareWith(slotsim::ExactReturn(simulation.engine(), machine, 1).figures());
        EXPECT_LT(std::fabs(report.zScore()), 4.5) << report.table();
        EXPECT_NE(report.json().find("\"z_score\""), std::string::npos);
    }
}
