/*
 * Runs the chest rules on scripted draws and compares the outcomes, and the bounds the rules asked
 * for, with exact numbers. A draw goes through typeFor to pick the prize, decide adds the amount,
 * star bonus and counters, and change turns that outcome into one ledger change. No scene is
 * needed for this. The last test instead stores raw text under the counters' keys and checks what
 * the rules read back.
 */
#include "games/chest/ChestRules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LobbyFixture.h"
#include "ScriptedDraw.h"

namespace {

TEST(ChestRulesOdds, TheFirstTenChestsHaveEqualOddsAndTheRestFiftyNineTwentyTwentyOne) {
    for (int tries = 0; tries < ChestRules::kEarlyTries; ++tries) {
        for (int64_t roll = 0; roll < 3; ++roll) {
            // A fresh script for each roll leaves one bound in the list, so the comparison below
            // also proves that choosing a type takes exactly one draw. Among the early chests the
            // roll is the type itself: 0 coins, 1 star, 2 gems.
            ScriptedDraw luck{roll};
            EXPECT_EQ(ChestRules::typeFor(tries, luck.draw()), roll) << "tries " << tries;
            EXPECT_EQ(*luck.bounds, std::vector<int64_t>{3});
        }
    }
    std::map<int, int> counts;
    // Every roll from 0 to 99 is tried once, so the counts are the exact percentages and not a
    // sample: 0 to 20 give a star, 21 to 40 gems and 41 to 99 coins.
    for (int64_t roll = 0; roll < 100; ++roll) {
        ScriptedDraw luck{roll};
        ++counts[ChestRules::typeFor(ChestRules::kEarlyTries, luck.draw())];
        EXPECT_EQ(*luck.bounds, std::vector<int64_t>{100});
    }
    EXPECT_EQ(counts[ChestOutcome::kCoins], 59);
    EXPECT_EQ(counts[ChestOutcome::kGems], 20);
    EXPECT_EQ(counts[ChestOutcome::kStar], 21);
    // The edges of the bands.
    const std::pair<int64_t, int> edges[] = {{41, ChestOutcome::kCoins}, {40, ChestOutcome::kGems},
                                             {21, ChestOutcome::kGems},  {20, ChestOutcome::kStar},
                                             {0, ChestOutcome::kStar},   {99, ChestOutcome::kCoins}};
    for (const auto& [roll, type] : edges) {
        ScriptedDraw luck{roll};
        EXPECT_EQ(ChestRules::typeFor(ChestRules::kEarlyTries, luck.draw()), type) << "roll " << roll;
    }
}

TEST(ChestRulesOdds, TriesCountTheEarlyChestsAndStopAtTen) {
    const std::pair<int, int> cases[] = {{0, 1}, {8, 9}, {9, 10}, {10, 10}};
    for (const auto& [before, after] : cases) {
        ScriptedDraw luck{0, 0, 0};  // coins, whatever the odds
        // From the tenth try on the later odds apply, where a roll of 0 would be a star, so 99 is
        // scripted to get coins again.
        if (before >= ChestRules::kEarlyTries) *luck.values = {99, 0};
        EXPECT_EQ(ChestRules::decide(0, before, luck.draw()).triesAfter, after) << "tries " << before;
    }
}

TEST(ChestRulesAmounts, CoinsAreTwoThousandToUnderFiveThousandAndGemsOneToFour) {
    struct Case {
        int64_t typeRoll;
        int64_t amountRoll;
        int type;
        int64_t amount;
        int64_t bound;
    };
    // The first draw picks the type and the second is added to the smallest prize: 2000 + 2999 =
    // 4999 coins, 1 + 3 = 4 gems.
    const Case cases[] = {{0, 0, ChestOutcome::kCoins, 2000, 3000},
                          {0, 2999, ChestOutcome::kCoins, 4999, 3000},
                          {2, 0, ChestOutcome::kGems, 1, 4},
                          {2, 3, ChestOutcome::kGems, 4, 4}};
    for (const Case& c : cases) {
        ScriptedDraw luck{c.typeRoll, c.amountRoll};
        const ChestOutcome outcome = ChestRules::decide(5, 0, luck.draw());
        EXPECT_EQ(outcome.type, c.type);
        EXPECT_EQ(outcome.amount, c.amount);
        EXPECT_EQ(luck.bounds->back(), c.bound);
        EXPECT_EQ(outcome.starsAfter, 5) << "only a star moves the bar";
        EXPECT_FALSE(outcome.hasBonus());
    }
}

TEST(ChestRulesStars, EveryFourthStarPaysItsBonusAndTheTwentiethStartsTheBarAgain) {
    struct Case {
        int before;
        int after;
        int64_t chips;
        int64_t gems;
    };
    // The twentieth star pays its gems and leaves the bar full at 20; the star after it moves the
    // bar to 0 and pays nothing.
    const Case cases[] = {{0, 1, 0, 0},         {3, 4, 50000, 0}, {7, 8, 100000, 0}, {11, 12, 300000, 0},
                          {15, 16, 1000000, 0}, {19, 20, 0, 500}, {20, 0, 0, 0},     {4, 5, 0, 0}};
    for (const Case& c : cases) {
        // One value is enough because a star has no amount to draw; a second draw would fail the
        // test from inside the script.
        ScriptedDraw luck{1};
        const ChestOutcome outcome = ChestRules::decide(c.before, 0, luck.draw());
        ASSERT_TRUE(outcome.isStar());
        EXPECT_EQ(outcome.amount, 0);
        EXPECT_EQ(outcome.starsAfter, c.after) << "from " << c.before;
        EXPECT_EQ(outcome.bonusChips, c.chips) << "from " << c.before;
        EXPECT_EQ(outcome.bonusGems, c.gems) << "from " << c.before;
    }
}

TEST(ChestRulesChange, OneKeyedChangeChargesTwoGemsAndPaysPrizeBonusAndCounters) {
    ScriptedDraw luck{1};
    // Nine tries before this chest still means the early odds, so a roll of 1 is a star.
    const ChestOutcome star = ChestRules::decide(19, 10 - 1, luck.draw());
    // The second argument is the number of chests opened before this one: 41 goes into the key and
    // 42 into the stored counter.
    const LedgerChange change = ChestRules::change(star, 41);
    EXPECT_EQ(change.reason, "chest");
    EXPECT_EQ(change.key, "chest:41");
    EXPECT_EQ(change.gems, 498) << "2 gems paid, 500 won";
    EXPECT_EQ(change.chips, 0);
    const std::vector<std::pair<std::string, std::string>> counters = {
        {"STAR_COUNTER", "20"}, {"cgame_trys", "10"}, {"cgame_opened", "42"}};
    EXPECT_EQ(change.defaults, counters);

    ScriptedDraw coins{0, 500};
    const LedgerChange paid = ChestRules::change(ChestRules::decide(3, 0, coins.draw()), 0);
    EXPECT_EQ(paid.chips, 2500);
    EXPECT_EQ(paid.gems, -2);
}

class ChestCountersTest : public LobbyFixture {};

TEST_F(ChestCountersTest, DamagedCountersAreClampedWhenRead) {
    struct Case {
        const char* stored;
        int stars;
        int tries;
    };
    // Each text is stored under both keys, and their limits differ: stars stay within 0 to 20 and
    // tries within 0 to 10. So "12x", read up to its first non-digit, gives 12 stars but 10 tries,
    // and a number too long to hold ends at both upper limits.
    const Case cases[] = {{"7", 7, 7},    {"-5", 0, 0}, {"25", 20, 10},
                          {"abc", 0, 0},  {"", 0, 0},   {"99999999999999999999", 20, 10},
                          {"12x", 12, 10}};
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    EXPECT_EQ(ChestRules::storedStars(), 0) << "nothing stored";
    EXPECT_EQ(ChestRules::storedLobby(), 1);
    for (const Case& c : cases) {
        defaults->setStringForKey(ChestRules::kStarsKey, c.stored);
        defaults->setStringForKey(ChestRules::kTriesKey, c.stored);
        EXPECT_EQ(ChestRules::storedStars(), c.stars) << "\"" << c.stored << "\"";
        EXPECT_EQ(ChestRules::storedTries(), c.tries) << "\"" << c.stored << "\"";
    }
    for (const auto& [stored, lobby] : std::map<std::string, int>{{"2", 2}, {"1", 1}, {"7", 1}, {"x", 1}}) {
        defaults->setStringForKey(ChestRules::kLobbyKey, stored);
        EXPECT_EQ(ChestRules::storedLobby(), lobby) << stored;
    }
}

}  // namespace
