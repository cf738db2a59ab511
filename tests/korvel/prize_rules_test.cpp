/*
 * Checks the prizes for bonus picks, puzzle completion and the lobby draw. Bonus and puzzle prizes
 * take two random draws, one for a band and one for the place inside it, so their exact cases run
 * on scripted draws and their ranges on a seeded stream. Lobby prizes depend only on the three
 * digits passed in.
 */
#include "korvel/prize_rules.h"

#include <gtest/gtest.h>

#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"
#include "scripted_source.h"

TEST(BonusPick, BaseByLevel) {
    EXPECT_EQ(korvel::prize_rules::bonus_base(1), 100);
    EXPECT_EQ(korvel::prize_rules::bonus_base(9), 100);
    EXPECT_EQ(korvel::prize_rules::bonus_base(10), 50);
    EXPECT_EQ(korvel::prize_rules::bonus_base(19), 50);
    EXPECT_EQ(korvel::prize_rules::bonus_base(20), 20);
}

struct PickCase {
    long roll;
    long spread;
    int64_t prize;
};

// The roll counts modulo 100: below 5 gives k = 3 x base, below 15 gives 2 x base, the rest the
// base itself. For {104, 100} the roll becomes 4, k is 300, and the prize is 2 x (300 + 100) =
// 800.
TEST(BonusPick, RollChoosesTheBandAndTheSecondDrawThePlaceInIt) {
    // Level 9, bet 2: k is 300, 200 or 100, the multiple k + (draw mod k).
    const PickCase cases[] = {{0, 0, 600},  {4, 299, 1198}, {5, 0, 400},    {14, 250, 500},
                              {15, 0, 200}, {99, 99, 398},  {104, 100, 800}};
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.roll);
        scripted_source draws{c.roll, c.spread};
        EXPECT_EQ(korvel::prize_rules::bonus_pick(2, 9), c.prize);
    }
}

TEST(BonusPick, PrizesStayInTheirRange) {
    korvel::nrand48_source source(9);
    korvel::scoped_random_source installed(source);
    for (int i = 0; i < 20000; ++i) {
        const int64_t low = korvel::prize_rules::bonus_pick(1, 9);
        ASSERT_GE(low, 100);
        // The lowest prize is the base, 100, and the highest is 300 + 299 = 599. At level 20 the
        // base is 20, which gives 20 to 60 + 59 = 119.
        ASSERT_LE(low, 599);
        const int64_t high_level = korvel::prize_rules::bonus_pick(1, 20);
        ASSERT_GE(high_level, 20);
        ASSERT_LE(high_level, 119);
    }
}

TEST(PuzzleCompletion, PaysTwoHundredToFiveHundredNinetyNineBets) {
    {
        // The braces end each script before the next source is installed. Its destructor also
        // checks there that both draws were used.
        scripted_source draws{4, 199};
        EXPECT_EQ(korvel::prize_rules::puzzle_completion(3), 3 * 599);
    }
    {
        scripted_source draws{5, 0};
        EXPECT_EQ(korvel::prize_rules::puzzle_completion(3), 3 * 250);
    }
    {
        scripted_source draws{15, 49};
        EXPECT_EQ(korvel::prize_rules::puzzle_completion(3), 3 * 249);
    }
    korvel::nrand48_source source(11);
    korvel::scoped_random_source installed(source);
    int high = 0;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        const int64_t reward = korvel::prize_rules::puzzle_completion(1);
        ASSERT_GE(reward, 200);
        ASSERT_LE(reward, 599);
        high += reward >= 400 ? 1 : 0;
    }
    // Only rolls below 5 out of 100 reach 400 or more, hence the share of 0.05. The tolerance is
    // about nine standard deviations at 40000 draws, and the fixed seed keeps the run repeatable.
    EXPECT_NEAR(static_cast<double>(high) / n, 0.05, 0.01);
}

struct LobbyCase {
    int a, b, c;
    int64_t coins, gems;
};

TEST(LobbyPrize, Table) {
    // Three different digits pay ten times the number they form, so 0, 1, 2 pays 12 x 10 = 120,
    // and no gems. Three equal digits pay digit x 11000, except that three zeros pay 50000.
    const LobbyCase cases[] = {{7, 7, 7, 77000, 50}, {0, 0, 0, 50000, 40}, {0, 1, 2, 120, 0},
                               {0, 0, 5, 50, 0},     {5, 5, 5, 55000, 30}, {1, 1, 1, 11000, 20},
                               {9, 9, 9, 99000, 20}, {9, 9, 8, 9980, 0}};
    for (const LobbyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << c.b << c.c);
        const korvel::prize_rules::lobby_prize prize = korvel::prize_rules::lobby(c.a, c.b, c.c);
        EXPECT_EQ(prize.coins, c.coins);
        EXPECT_EQ(prize.gems, c.gems);
    }
}
