// The one rule of a spin's cost and pay, as the scene's check, the charge, the pay and the simulator
// read it.
#include "data/SpinCost.h"

#include <gtest/gtest.h>

#include "korvel/wwSpinConf.h"

namespace {

// Sets just the fields that cost and pay depend on; the rest of the record keeps its defaults.
PendingSpin spin(int64_t betPerLine, int lines, int booster, int type, int64_t payout = 0) {
    PendingSpin s;
    s.betPerLine = betPerLine;
    s.lines = lines;
    s.booster = booster;
    s.spinType = type;
    s.payout = payout;
    return s;
}

// Boosters 1 and 7 cost no gems and multiply nothing, while 5 costs 5 gems and turns 9,000 into
// 45,000. A free spin drops both the stake and the booster.
TEST(SpinCostTest, ChipsGemsAndPayOfEachKindOfSpin) {
    // Results are held at this cap instead of wrapping round: INT64_MAX / 2 x 50 does not fit in
    // 64 bits and must come out as the cap, as must the cap x 10. A negative bet costs 0, so it
    // cannot add chips.
    const int64_t cap = Amounts::kMaxChips;
    const struct {
        const char* name;
        PendingSpin spin;
        int64_t chips;
        int64_t gems;
        int64_t win;
    } cases[] = {
        {"paid", spin(20, 50, 0, korvel::tapped_spin, 9000), 1000, 0, 9000},
        {"booster 1 is none", spin(20, 50, 1, korvel::auto_spin, 9000), 1000, 0, 9000},
        {"boosted", spin(20, 50, 5, korvel::tapped_spin, 9000), 1000, 5, 45000},
        {"no booster on sale", spin(20, 50, 7, korvel::tapped_spin, 9000), 1000, 0, 9000},
        {"free, even with a booster", spin(20, 50, 10, korvel::free_spin, 9000), 0, 0, 9000},
        {"negative bet", spin(-20, 50, 0, korvel::tapped_spin), 0, 0, 0},
        {"overflowing bet", spin(INT64_MAX / 2, 50, 0, korvel::tapped_spin), cap, 0, 0},
        {"boosted win past the cap", spin(1, 1, 10, korvel::tapped_spin, cap), 1, 10, cap},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpinCost::chips(c.spin), c.chips) << c.name;
        EXPECT_EQ(SpinCost::gems(c.spin), c.gems) << c.name;
        EXPECT_EQ(SpinCost::win(c.spin), c.win) << c.name;
    }
    EXPECT_EQ(SpinCost::totalBet(20, 50), 1000) << "a free spin's total bet still counts for its rewards";
}

// The limits are inclusive: exactly 1,000 chips and 3 gems are enough, and one less of either is
// not. A free spin passes with empty balances because both its costs are 0.
TEST(SpinCostTest, AffordableNeedsEveryChipAndGemItCosts) {
    const PendingSpin boosted = spin(20, 50, 3, korvel::tapped_spin);
    EXPECT_TRUE(SpinCost::affordable(boosted, 1000, 3));
    EXPECT_FALSE(SpinCost::affordable(boosted, 999, 3));
    EXPECT_FALSE(SpinCost::affordable(boosted, 1000, 2));
    EXPECT_TRUE(SpinCost::affordable(spin(20, 50, 3, korvel::free_spin), 0, 0));
}

}  // namespace
