/*
 * Runs configured engines on a seeded random stream and checks payouts, line outcomes, windows and
 * cascades. The fixture installs the source before a test body starts, so configuring and spinning
 * draw from one stream. Tests on random spins check relations that must hold whatever comes up,
 * while scripted spins name the symbols of each reel and can therefore expect exact payouts. One
 * test takes a cascade step apart: the clipping is marked on the result, the clipped reels are
 * built from it, and the spinner refills those, in that order because each call needs what the one
 * before produced.
 */
#include "korvel/engine.h"

#include <gtest/gtest.h>

#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

// A refused configuration fails the test with the status message but still returns the engine, so
// later checks may fail as a consequence.
korvel::engine machine(int number, int level = 1) {
    korvel::engine e;
    const korvel::config_status status = korvel::machine_config::configure(e, number, level);
    EXPECT_TRUE(status.ok()) << status.message();
    return e;
}

bool has_type(const korvel::window& w, int type) {
    for (const korvel::reel& r : w.reels) {
        for (const korvel::usymbol& c : r.codes) {
            if (c.type == type) return true;
        }
    }
    return false;
}

class EngineTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse, so the source exists for as long
    // as it is installed. Each test gets a new fixture and starts again at the beginning of the
    // same stream.
    korvel::nrand48_source source{2024};
    korvel::scoped_random_source installed{source};
};

}  // namespace

TEST_F(EngineTest, FreeSpinsNeverHoldSpecialSymbols) {
    const korvel::engine e = machine(2);
    // Without this flag the test would also pass on an engine that never deals type 3 in any spin.
    bool specials_seen_in_paid_spins = false;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_FALSE(has_type(e.spin(10, 3).window, 3));
        specials_seen_in_paid_spins = specials_seen_in_paid_spins || has_type(e.spin(10, 1).window, 3);
    }
    EXPECT_TRUE(specials_seen_in_paid_spins);
}

TEST_F(EngineTest, SpinReportsAFreshWindow) {
    const korvel::engine e = machine(1);
    for (int i = 0; i < 200; ++i) {
        const korvel::result r = e.spin(10, 1);
        ASSERT_EQ(r.window.reels.size(), 5u);
        ASSERT_EQ(r.window.new_reels.size(), 5u);
        for (size_t c = 0; c < 5; ++c) {
            // In a plain spin every symbol is new, so both reel lists must show the same cells;
            // they part only in a cascade.
            ASSERT_EQ(r.window.new_reels[c].codes, r.window.reels[c].codes);
            ASSERT_EQ(r.window.reels[c].codes.size(), 4u);
        }
        ASSERT_TRUE(r.window.clipping.empty());
        // Each of the 50 lines reports an outcome, losing ones included. Their payouts alone add
        // up to the total, so a special rule that is met brings no payout of its own.
        ASSERT_EQ(r.outcomes.size(), 50u);
        int64_t sum = 0;
        for (const korvel::outcome& o : r.outcomes) sum += o.payout;
        ASSERT_EQ(sum, r.payout);
        // Outcomes are ordered by payout, largest first, with ties allowed. Other tests rely on
        // this when they take outcomes[0] as the best line.
        for (size_t k = 1; k < r.outcomes.size(); ++k)
            ASSERT_GE(r.outcomes[k - 1].payout, r.outcomes[k].payout);
    }
}

TEST_F(EngineTest, ScriptedFiveOfAKindOnTheTopLine) {
    const korvel::engine e = machine(1);
    // Each string is one reel from the top down, so the leading 7s form row 0. The bet is 10, and
    // 1500 is 150 times that.
    const korvel::result r = e.spin_debug({"7,1,2,3", "7,4,5,6", "7,8,9,1", "7,2,3,4", "7,5,6,8"}, 10);
    EXPECT_TRUE(r.five_of_kind);
    ASSERT_FALSE(r.outcomes.empty());
    EXPECT_EQ(r.outcomes[0].payline, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(r.outcomes[0].payout, 1500);
    EXPECT_EQ(r.window.new_reels.size(), 5u);
}

TEST_F(EngineTest, ScriptedSpecialSymbolsMeetTheirRules) {
    const korvel::engine e = machine(2);
    const korvel::result r = e.spin_debug({"12,1,2,3", "1,12,3,4", "14,2,12,1", "1,2,3,4", "11,2,3,4"}, 10);
    std::vector<int> codes;
    // Code and count in one number: code 12 stands in the first three reels, giving 12 * 10 + 3 =
    // 123. Codes 11 and 14 appear once each, giving 111 and 141.
    for (const korvel::wicombination& w : r.wicombinations) codes.push_back(w.code * 10 + w.numb);
    EXPECT_EQ(codes, (std::vector<int>{111, 123, 141}));
}

TEST_F(EngineTest, CascadeOfALosingSpinIsOneStep) {
    const korvel::engine e = machine(1);
    for (int i = 0; i < 500; ++i) {
        const std::vector<korvel::result> steps = e.spin_inc(10, 1);
        ASSERT_FALSE(steps.empty());
        // A cascade goes on while steps pay and ends with the first that pays nothing, which is
        // kept in the list. A spin that loses at once therefore gives one step with payout 0.
        ASSERT_EQ(steps.back().payout, 0);
        for (size_t k = 0; k + 1 < steps.size(); ++k) ASSERT_NE(steps[k].payout, 0);
    }
}

TEST_F(EngineTest, CascadeStepDropsNewSymbolsOverTheSurvivors) {
    korvel::engine e = machine(1);
    // The 7s line up in row 0 of the first three reels only, so cell 0 of columns 0 to 2 is
    // clipped and columns 3 and 4 stay whole.
    korvel::result first = e.spin_debug({"7,1,2,3", "7,4,5,6", "7,8,9,1", "4,1,3,2", "5,2,1,3"}, 10);
    e._get_clipping_indexs(first);
    EXPECT_EQ(first.window.clipping, (std::map<int, std::set<int>>{{0, {0}}, {1, {0}}, {2, {0}}}));
    const std::vector<korvel::reel> clipped = e._get_clipped_reels(first);
    ASSERT_EQ(clipped.size(), 5u);
    // Reel 0 held 7, 1, 2, 3 and loses its top cell. The refill puts one symbol above the
    // remaining three, which is why code 1 is found at index 1 below.
    EXPECT_EQ(clipped[0].codes, (std::vector<korvel::usymbol>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(clipped[3].codes.size(), 4u);
    const korvel::window next = e.spinner.spin_inc(clipped);
    EXPECT_EQ(next.reels[0].codes.size(), 4u);
    EXPECT_EQ(next.reels[0].codes[1], (korvel::usymbol{1, 1}));  // survivors moved down one cell
    EXPECT_EQ(next.new_reels[0].symbols.size(), 1u);
    EXPECT_EQ(next.new_reels[3].symbols.size(), 0u);
}

TEST_F(EngineTest, ClippingOfALosingResultIsEmpty) {
    const korvel::engine e = machine(1);
    // Neighbouring reels share no code, so no line can start a match.
    korvel::result r = e.spin_debug({"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "1,2,3,4"}, 10);
    ASSERT_EQ(r.payout, 0);
    // A leftover mark is planted so that the call has to clear the map, and not merely add nothing
    // to it.
    r.window.clipping[0] = {1};
    e._get_clipping_indexs(r);
    EXPECT_TRUE(r.window.clipping.empty());
}

TEST_F(EngineTest, CopiesSpinIndependently) {
    const korvel::engine e = machine(3);
    korvel::engine copy = e;
    // Emptying the rules of the copy must leave the original's 28 in place. Without rules the copy
    // can still spin, but no line pays.
    copy.parser.combs.clear();
    EXPECT_EQ(e.parser.combs.size(), 28u);
    EXPECT_EQ(copy.spin(10, 1).payout, 0);
}

// This one does not use the fixture: with no reels to fill, the spin must work although the test
// installs no random source.
TEST(EngineDefault, EmptyEngineSpinsAnEmptyWindow) {
    const korvel::engine e;
    const korvel::result r = e.spin(10, 1);
    EXPECT_TRUE(r.window.reels.empty());
    EXPECT_TRUE(r.outcomes.empty());
}
