/*
 * Checks the rule tables that configuring a machine produces: symbols and their weights, limits
 * and chances of specials, paylines and pay multiples. Each test configures an engine for a
 * machine number and a level and reads the spinner and parser parts directly; two tests also spin.
 * Positions in the tables are part of what is checked, so reordering the rules breaks tests even
 * when the values stay the same.
 */
#include "korvel/machine_rules.h"

#include <gtest/gtest.h>

#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

// No random source is installed here, so the tests look at table entries and at counts in the
// pool, not at the pool's order.
korvel::engine machine(int number, int level) {
    korvel::engine e;
    const korvel::config_status status = korvel::machine_config::configure(e, number, level);
    EXPECT_TRUE(status.ok()) << status.message();
    return e;
}

// The pool holds one entry per unit of weight, so this count should equal the weight of the code.
int pool_count(const korvel::spinner& s, int code) {
    int n = 0;
    for (const korvel::symbol& k : s.normal_pool) n += k.code == code ? 1 : 0;
    return n;
}

}  // namespace

TEST(MachineRules, EveryShippedMachinePassesAtEveryLevelBand) {
    for (int machine_number = korvel::machine_rules::lobby_machine;
         machine_number <= korvel::machine_rules::last_machine; ++machine_number) {
        // Both sides of the steps at levels 5, 10 and 15, with 1 and 1000 as far ends.
        for (int level : {1, 4, 5, 9, 10, 14, 15, 1000}) {
            korvel::engine e;
            const korvel::config_status status = korvel::machine_config::configure(e, machine_number, level);
            EXPECT_TRUE(status.ok()) << machine_number << " at " << level << ": " << status.message();
        }
    }
}

TEST(MachineRules, UnknownMachineIsRefused) {
    korvel::engine e;
    const korvel::config_status status = korvel::machine_config::configure(e, 7, 1);
    EXPECT_FALSE(status.ok());
    // The refusal must name the number asked for, so a caller can tell which machine was wrong.
    EXPECT_NE(status.message().find("machine 7"), std::string::npos);
}

struct WildWeightCase {
    int machine;
    int level;
    // Expected weight of code 10.
    int wild;
};

TEST(MachineRules, WildWeightFollowsTheLevelOnMachinesOneAndTwo) {
    const WildWeightCase cases[] = {
        {1, 1, 30}, {1, 4, 30}, {1, 5, 25},  {1, 9, 25},  {1, 10, 20}, {1, 14, 20}, {1, 15, 15}, {1, 999, 15},
        {2, 4, 30}, {2, 5, 25}, {2, 12, 20}, {2, 15, 15}, {3, 1, 15},  {4, 20, 15}, {5, 1, 20},  {6, 15, 20}};
    for (const WildWeightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "machine " << c.machine << " level " << c.level);
        const korvel::engine e = machine(c.machine, c.level);
        EXPECT_EQ(e.spinner.weights.at(10), c.wild);
        // The weight must also reach the pool that reels are drawn from: a weight of 30 means 30
        // entries.
        EXPECT_EQ(pool_count(e.spinner, 10), c.wild);
        // Codes 1 and 12 keep their weights in each case, so only the wild may move with the
        // level.
        EXPECT_EQ(e.spinner.weights.at(1), 30);
        EXPECT_EQ(e.spinner.weights.at(12), 3);
    }
}

TEST(MachineRules, GameMachinesShareTheGridAndTheFiftyLines) {
    for (int number = korvel::machine_rules::first_machine; number <= korvel::machine_rules::last_machine;
         ++number) {
        SCOPED_TRACE(number);
        const korvel::engine e = machine(number, 1);
        EXPECT_EQ(e.spinner.rows, 4);
        EXPECT_EQ(e.spinner.cols, 5);
        ASSERT_EQ(e.parser.paylines.size(), 50u);
        EXPECT_EQ(e.parser.paylines[0], (std::vector<int>{0, 0, 0, 0, 0}));
        // A payline gives a row for each column, counted from 0; this one runs to row 2 in the
        // middle column and back.
        EXPECT_EQ(e.parser.paylines[4], (std::vector<int>{0, 1, 2, 1, 0}));
        EXPECT_EQ(e.parser.paylines[46], (std::vector<int>{0, 0, 1, 2, 3}));
        EXPECT_EQ(e.parser.paylines[49], (std::vector<int>{3, 2, 1, 0, 0}));
        // Three rules for each of codes 1 to 8 make 24, and four more follow, the last of type 2.
        EXPECT_EQ(e.parser.combs.size(), 28u);
        EXPECT_EQ(e.parser.combs.back().type, 2);
        EXPECT_EQ(e.spinner.specials_limits.at(11), 2);
        EXPECT_EQ(e.spinner.specials_posibis.at(12), 90);
        EXPECT_EQ(e.spinner.specials_posibis.at(13), 95);
    }
}

TEST(MachineRules, PayTablesDifferOnlyOnMachineThree) {
    const korvel::engine standard = machine(4, 1);
    const korvel::engine third = machine(3, 1);
    // Five of code 8 is the 24th rule (codes 1..8, three each).
    EXPECT_EQ(standard.parser.combs[23].multiple, 150);
    EXPECT_EQ(third.parser.combs[23].multiple, 200);
    // Three of a kind of code c stands at index (c - 1) * 3: 18 for code 7 and 21 for code 8.
    EXPECT_EQ(standard.parser.combs[18].multiple, 15);  // three 7s
    EXPECT_EQ(third.parser.combs[18].multiple, 20);
    EXPECT_EQ(third.parser.combs[21].multiple, 30);  // three 8s
    EXPECT_EQ(standard.parser.combs.back().multiple, 150);
    EXPECT_EQ(third.parser.combs.back().multiple, 200);
}

// One symbol, one special and one count rule more than machine 1, each for code 14.
TEST(MachineRules, MachineTwoHasThePuzzlePiece) {
    const korvel::engine e = machine(2, 1);
    ASSERT_EQ(e.spinner.all_symbols.size(), 14u);
    EXPECT_EQ(e.spinner.special_symbols.size(), 4u);
    EXPECT_EQ(e.spinner.specials_limits.at(14), 1);
    EXPECT_EQ(e.spinner.specials_posibis.at(14), 90);
    ASSERT_EQ(e.parser.wicombs.size(), 9u);
    EXPECT_EQ(e.parser.wicombs.back().code, 14);
    EXPECT_EQ(e.parser.wicombs.back().numb, 1);
    EXPECT_EQ(machine(1, 1).parser.wicombs.size(), 8u);
}

TEST(MachineRules, TallSymbolsOfMachinesFiveAndSix) {
    const korvel::engine five = machine(5, 1);
    EXPECT_EQ(five.spinner.all_symbols[7].pc, 2);
    EXPECT_EQ(five.spinner.all_symbols[8].pc, 2);
    EXPECT_EQ(five.spinner.all_symbols[6].pc, 1);
    EXPECT_EQ(machine(6, 1).spinner.all_symbols[1].pc, 2);
    korvel::nrand48_source source(5);
    korvel::scoped_random_source installed(source);
    for (int i = 0; i < 2000; ++i) {
        for (const korvel::reel& r : five.spin(10, 1).window.reels) {
            // Two symbols of two cells fill the four rows, so a third cannot fit. The codes are
            // counted per cell, which keeps them at four however few symbols a reel shows.
            int tall = 0;
            for (const korvel::symbol& s : r.symbols) tall += s.pc == 2 ? 1 : 0;
            ASSERT_LE(tall, 2);
            ASSERT_EQ(r.codes.size(), 4u);
        }
    }
}

TEST(MachineRules, LobbyMachine) {
    const korvel::engine e = machine(0, 1);
    EXPECT_EQ(e.spinner.rows, 1);
    EXPECT_EQ(e.spinner.cols, 3);
    ASSERT_EQ(e.spinner.all_symbols.size(), 10u);
    EXPECT_EQ(e.spinner.all_symbols[0].code, 0);
    EXPECT_EQ(e.spinner.weights.at(6), 6);
    EXPECT_EQ(e.spinner.weights.at(9), 4);
    EXPECT_EQ(e.spinner.normal_pool.size(), 73u);
    ASSERT_EQ(e.parser.combs.size(), 10u);
    EXPECT_EQ(e.parser.combs[9].code, 9);
    EXPECT_EQ(e.parser.combs[9].multiple, 10);
    EXPECT_EQ(e.parser.combs[0].multiple, 1);
    ASSERT_EQ(e.parser.paylines.size(), 1u);
    EXPECT_EQ(e.parser.paylines[0], (std::vector<int>{0, 0, 0}));
    // Three 7s at a bet of 1 pay 8, between the 1 of the first rule and the 10 of code 9.
    EXPECT_EQ(e.spin_debug({"7", "7", "7"}, 1).payout, 8);
}
