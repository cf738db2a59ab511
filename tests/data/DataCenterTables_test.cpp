/*
 * Checks the tables that turn experience into a level, and a level or bet into limits, bonuses and
 * random rewards. The values are chosen around the edges where a table moves to its next row,
 * since an off-by-one would show there first. The tests set an experience total or pass a level
 * directly; the random rewards are sampled many times from a fixed seed, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "DataFixture.h"
#include "data/DataCenter.h"

namespace {

class DataCenterTablesTest : public datatest::DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        dc = std::make_unique<DataCenter>();
        dc->_read();  // changes wait until a record is loaded
    }
    // Experience can only be changed by an amount, so this adds the difference to the wanted
    // total. The false skips the cloud push, which matters in loops over a thousand levels.
    void setXp(int64_t xp) { dc->addXp(xp - dc->getXp(), false); }

    std::unique_ptr<DataCenter> dc;
};

// getXp(level) is the total at which that level ends. In the upper rows each level adds 2000000:
// level 309 ends at 140000000 + 109 * 2000000 = 358000000. Level 1000 breaks the pattern, and its
// end no longer fits in 32 bits.
TEST_F(DataCenterTablesTest, ThresholdsFollowTheLevelRows) {
    const std::map<int, int64_t> expected = {
        {1, 100},         {2, 600},         {9, 70000},       {10, 100000},      {11, 120000},
        {16, 220000},     {17, 250000},     {18, 280000},     {19, 320000},      {21, 400000},
        {22, 450000},     {33, 1000000},    {34, 1100000},    {43, 2000000},     {44, 2200000},
        {53, 4000000},    {54, 4300000},    {56, 4900000},    {57, 5100000},     {58, 5400000},
        {65, 7500000},    {66, 8000000},    {70, 10000000},   {71, 11000000},    {200, 140000000},
        {201, 142000000}, {309, 358000000}, {310, 360000000}, {999, 1738000000}, {1000, 9999999999LL},
    };
    for (const auto& [level, threshold] : expected)
        EXPECT_EQ(dc->getXp(level), threshold) << "level " << level;
    // Every end must be greater than the one before; two equal ends would make a level that no
    // amount of experience could land in.
    for (int level = 2; level <= 1000; ++level) ASSERT_GT(dc->getXp(level), dc->getXp(level - 1)) << level;
}

TEST_F(DataCenterTablesTest, LevelChangesExactlyAtEachThreshold) {
    // Stops at 999 because 1000 is the last level and reaching its end leads to no further one.
    for (int level = 1; level < 1000; ++level) {
        setXp(dc->getXp(level) - 1);
        ASSERT_EQ(dc->getLevel(), level) << "just below the end of level " << level;
        setXp(dc->getXp(level));
        ASSERT_EQ(dc->getLevel(), level + 1) << "at the end of level " << level;
    }
}

struct LevelCase {
    int64_t xp;
    int level;
    float progress;  // negative: not checked
};

// Progress is the share of the current level already covered: 350 lies in level 2, from 100 to
// 600, so (350 - 100) / 500 = 0.5. At and beyond the end of level 1000 both values stay at their
// maximum, 1000 and 1.0.
TEST_F(DataCenterTablesTest, LevelAndProgressAtChosenAmounts) {
    const LevelCase cases[] = {
        {0, 1, 0.0f},
        {99, 1, 0.99f},
        {100, 2, 0.0f},
        {350, 2, 0.5f},
        {5000000, 57, 0.5f},
        {288000000, 275, -1},
        {290000000, 276, -1},
        {1737999999, 999, -1},
        {1738000000, 1000, 0.0f},
        {9999999998LL, 1000, -1},
        {9999999999LL, 1000, 1.0f},
        {500000000000LL, 1000, 1.0f},
    };
    for (const LevelCase& c : cases) {
        setXp(c.xp);
        EXPECT_EQ(dc->getLevel(), c.level) << c.xp;
        if (c.progress >= 0) {
            EXPECT_NEAR(dc->getLevelProgress(), c.progress, 1e-4) << c.xp;
        }
    }
}

TEST_F(DataCenterTablesTest, BetsByLevel) {
    const std::map<int, int> maxIndex = {{0, 1}, {1, 1}, {2, 2},  {4, 2},  {5, 3},   {6, 4},    {7, 5},
                                         {8, 6}, {9, 7}, {10, 8}, {19, 8}, {20, 15}, {1000, 15}};
    for (const auto& [level, index] : maxIndex) EXPECT_EQ(dc->getMaxBetIndex(level), index) << level;
    EXPECT_EQ(dc->getBet(dc->getMaxBetIndex(19)), 400);
    EXPECT_EQ(dc->getBet(dc->getMaxBetIndex(20)), 10000);
    // The rise of the maximum bet on reaching a level: 10000 at level 20 less 400 at level 19 is
    // 9600.
    EXPECT_EQ(dc->getLevelupMaxbet(20), 9600);
    EXPECT_EQ(dc->getLevelupMaxbet(2), 10);
    EXPECT_EQ(dc->getBet(0), 10);
    EXPECT_EQ(dc->getBet(15), 10000);
    EXPECT_EQ(dc->getBetIndex(400), 8);
    EXPECT_EQ(dc->getBetIndex(10), 0);
    // A bet that is not in the table gives index 0, the same answer as for the lowest bet, so
    // callers cannot tell the two apart.
    EXPECT_EQ(dc->getBetIndex(15), 0);
}

// The bonus is twice the bet up to 30, three times from 40 to 500 and five times from 1000 on. The
// lookup is exact, so a bet between the listed ones earns 0.
TEST_F(DataCenterTablesTest, ExperienceBonusPerBet) {
    const std::map<int64_t, int64_t> bonus = {{10, 20},      {20, 40},      {30, 60},      {40, 120},
                                              {50, 150},     {100, 300},    {200, 600},    {300, 900},
                                              {400, 1200},   {500, 1500},   {1000, 5000},  {2000, 10000},
                                              {3000, 15000}, {4000, 20000}, {5000, 25000}, {10000, 50000}};
    for (const auto& [bet, xp] : bonus) EXPECT_EQ(dc->getExpBonus(bet), xp) << bet;
    EXPECT_EQ(dc->getExpBonus(15), 0);
    // The argument is a bet, not a bonus: 1000 stores 5000. An unlisted bet overwrites that with
    // 0.
    dc->setExpBonus(1000);
    EXPECT_EQ(dc->getCurrentExpBonus(), 5000);
    dc->setExpBonus(7);
    EXPECT_EQ(dc->getCurrentExpBonus(), 0);
}

TEST_F(DataCenterTablesTest, LevelUpRewards) {
    const std::map<int, int64_t> daily = {{1, 1000},  {2, 1000},  {3, 2000},  {7, 2000},  {8, 3000},
                                          {12, 3000}, {13, 4000}, {15, 4000}, {16, 5000}, {21, 5000},
                                          {22, 6000}, {24, 6000}, {25, 7000}, {500, 7000}};
    for (const auto& [level, amount] : daily) EXPECT_EQ(dc->getDailyBonus(level), amount) << level;
    // The free bonus is how much the daily bonus grows on reaching the level: 2000 - 1000 = 1000
    // at level 3, and 0 at level 4, where it stays at 2000.
    EXPECT_EQ(dc->getLevelupFreeBonus(3), 1000);
    EXPECT_EQ(dc->getLevelupFreeBonus(4), 0);

    const std::map<int, int> type = {{2, 0}, {27, 0}, {3, 1},  {25, 1},  {10, 3},  {300, 3}, {1, 2},
                                     {4, 2}, {26, 2}, {60, 2}, {301, 2}, {180, 3}, {13, 1},  {23, 0}};
    for (const auto& [level, expected] : type) EXPECT_EQ(dc->getLevelupType(level), expected) << level;
    // Type 1 marks exactly the levels at which the daily bonus rises.
    for (int level = 2; level <= 40; ++level) {
        EXPECT_EQ(dc->getLevelupType(level) == 1, dc->getLevelupFreeBonus(level) > 0) << level;
    }
}

// The upper bound of a band is exclusive. The widest band has 1000 values, so 30000 draws are
// practically certain to hit both its lowest value and its highest, which lets the test demand the
// exact ends.
TEST_F(DataCenterTablesTest, MoneyRainStaysInTheBandOfTheLevel) {
    struct Band {
        int level;
        int64_t low;
        int64_t high;
    };
    const Band bands[] = {{1, 100, 150},     {5, 150, 200},     {6, 200, 300},     {20, 300, 500},
                          {21, 500, 1000},   {100, 1000, 2000}, {200, 2000, 3000}, {300, 3000, 4000},
                          {301, 4000, 5000}, {1000, 4000, 5000}};
    srand48(11);
    for (const Band& band : bands) {
        // Both start at the opposite end of the band, so the draws have to move them to where they
        // are expected.
        int64_t lowest = band.high, highest = band.low;
        for (int i = 0; i < 30000; ++i) {
            int64_t amount = dc->getLevelupMoneyRain(band.level);
            lowest = std::min(lowest, amount);
            highest = std::max(highest, amount);
        }
        EXPECT_EQ(lowest, band.low) << band.level;
        EXPECT_EQ(highest, band.high - 1) << band.level;
    }
}

TEST_F(DataCenterTablesTest, BonusByBetFollowsTheBands) {
    srand48(7);
    const int draws = 20000;
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < draws; ++i) {
        int64_t bonus = dc->getBonusByBet(1000);
        ASSERT_GE(bonus, 500);
        ASSERT_LT(bonus, 4500);
        // Bands are 1000 wide from 500 up: a bonus of 1499 counts in band 0 and 1500 in band 1.
        // The cap keeps the index inside the array.
        counts[std::min<int64_t>((bonus - 500) / 1000, 3)]++;
    }
    const double expected[4] = {0.31, 0.40, 0.20, 0.09};
    // With 20000 draws a share strays by about 0.0035 as its standard deviation, so 0.015 leaves
    // room for chance but still catches a wrong weight.
    for (int band = 0; band < 4; ++band)
        EXPECT_NEAR(counts[band] / double(draws), expected[band], 0.015) << band;
    EXPECT_EQ(dc->getBonusByBet(0), 0);
}

}  // namespace
