/*
 * Holds the tables of the lobby machine and the six game machines and assembles them into one set
 * of texts per machine and level. The codes, types, heights and weights are parallel lists,
 * matched by position, so a code added to one needs an entry in the others. The game machines
 * share their window, paylines and symbol types, and differ in heights, weights, multiples and the
 * extra code 14 of the puzzle machine. The level matters only to the weights of machines 1 and 2.
 */
#include "machine_rules.h"

#include <array>

namespace korvel {

namespace {

constexpr int kOrdinary = 1;
constexpr int kWild = 2;
constexpr int kSpecial = 3;

// The position in these lists ties a code to its type: codes 1 to 9 are ordinary, 10 is the wild
// and 11 onwards are specials.
const char* const kCodes = "01,02,03,04,05,06,07,08,09,10,11,12,13";
const char* const kCodesWithPuzzle = "01,02,03,04,05,06,07,08,09,10,11,12,13,14";
const char* const kTypes = "01,01,01,01,01,01,01,01,01,02,03,03,03";
const char* const kTypesWithPuzzle = "01,01,01,01,01,01,01,01,01,02,03,03,03,03";
const char* const kOneCell = "01,01,01,01,01,01,01,01,01,01,01,01,01";
const char* const kOneCellWithPuzzle = "01,01,01,01,01,01,01,01,01,01,01,01,01,01";

// Machines 1 and 2 lower the wild's weight as the player rises.
const char* level_weights(int machine, int level) {
    static const std::array<const char*, 4> plain = {
        "30,30,30,30,30,30,30,30,30,30,10,03,03", "30,30,30,30,30,30,30,30,30,25,10,03,03",
        "30,30,30,30,30,30,30,30,30,20,10,03,03", "30,30,30,30,30,30,30,30,30,15,10,03,03"};
    static const std::array<const char*, 4> with_puzzle = {
        "30,30,30,30,30,30,30,30,30,30,10,03,03,03", "30,30,30,30,30,30,30,30,30,25,10,03,03,03",
        "30,30,30,30,30,30,30,30,30,20,10,03,03,03", "30,30,30,30,30,30,30,30,30,15,10,03,03,03"};
    // The bands end at levels 4, 9 and 14. Level 7 falls in band 1, where the tenth entry, the
    // wild's weight, is 25 instead of 30.
    const size_t band = level <= 4 ? 0 : level <= 9 ? 1 : level <= 14 ? 2 : 3;
    return machine == machine_rules::puzzle_machine ? with_puzzle[band] : plain[band];
}

const char* heights_of(int machine) {
    switch (machine) {
        case 2:
            return kOneCellWithPuzzle;
        case 5:
            // Codes 8 and 9 are two cells tall.
            return "01,01,01,01,01,01,01,02,02,01,01,01,01";
        case 6:
            // Only code 2 is two cells tall.
            return "01,02,01,01,01,01,01,01,01,01,01,01,01";
        default:
            return kOneCell;
    }
}

const char* weights_of(int machine, int level) {
    switch (machine) {
        case 1:
        case 2:
            return level_weights(machine, level);
        case 3:
        case 4:
            return "30,30,30,30,30,30,30,30,30,15,10,03,03";
        default:
            return "30,30,30,30,30,30,30,30,30,20,10,03,03";
    }
}

// Multiples of three, four and five in a row for codes 1 to 9.
const char* multiples_of(int machine, int code) {
    // Indexed by code - 1, so the code must be 1 to 9. Code 4 reads "10,40,150": three in a row
    // pay 10 times the bet, four 40 and five 150.
    static const std::array<const char*, 9> standard = {"05,25,100", "05,25,100", "05,25,100",
                                                        "10,40,150", "10,40,150", "10,40,150",
                                                        "15,50,150", "15,50,150", "15,50,150"};
    static const std::array<const char*, 9> machine3 = {"10,30,150", "10,30,150", "10,30,150",
                                                        "20,50,200", "20,50,200", "20,50,200",
                                                        "20,60,200", "30,60,200", "30,60,200"};
    return (machine == 3 ? machine3 : standard)[static_cast<size_t>(code - 1)];
}

}  // namespace

const std::vector<std::string>& machine_rules::game_paylines() {
    // Each text gives the row read in each of the five columns, so every entry must stay within 0
    // to 3 for the four-row window. The order is kept by the parser, and per-line payouts are
    // reported in it.
    static const std::vector<std::string> lines = {
        "0,0,0,0,0", "3,3,3,3,3", "1,1,1,1,1", "2,2,2,2,2", "0,1,2,1,0", "3,2,1,2,3", "2,1,0,1,2",
        "1,2,3,2,1", "0,1,0,1,0", "3,2,3,2,3", "1,0,1,0,1", "2,3,2,3,2", "1,2,1,2,1", "2,1,2,1,2",
        "0,1,1,1,0", "3,2,2,2,3", "1,0,0,0,1", "2,3,3,3,2", "1,2,2,2,1", "2,1,1,1,2", "0,0,1,0,0",
        "3,3,2,3,3", "1,1,0,1,1", "2,2,3,2,2", "1,1,2,1,1", "2,2,1,2,2", "0,0,2,0,0", "3,3,1,3,3",
        "2,2,0,2,2", "1,1,3,1,1", "0,2,2,2,0", "3,1,1,1,3", "2,0,0,0,2", "1,3,3,3,1", "1,0,2,0,1",
        "2,3,1,3,2", "1,2,0,2,1", "2,1,3,1,2", "0,2,0,2,0", "3,1,3,1,3", "2,0,2,0,2", "1,3,1,3,1",
        "0,2,1,2,0", "3,1,2,1,3", "2,0,1,0,2", "1,3,2,3,1", "0,0,1,2,3", "3,3,2,1,0", "0,1,2,3,3",
        "3,2,1,0,0"};
    return lines;
}

machine_rules machine_rules::for_machine(int machine, int level) {
    if (machine == lobby_machine) return _lobby();
    if (machine >= first_machine && machine <= last_machine) return _game(machine, level);
    return machine_rules();
}

machine_rules machine_rules::_lobby() {
    machine_rules rules;
    rules.codes = "0, 1, 2, 3, 4, 5, 6, 7, 8, 9,";
    rules.types = "1, 1, 1, 1, 1, 1, 1, 1, 1, 1";
    rules.heights = "1, 1, 1, 1, 1, 1, 1, 1, 1, 1";
    rules.weights = "9, 9, 9, 9, 9, 9, 6, 5, 4, 4";
    rules.rows = 1;
    rules.cols = 3;
    // Three of code c pay c + 1.
    for (int code = 0; code <= 9; ++code)
        rules.combs.push_back({code, kOrdinary, "3", std::to_string(code + 1)});
    // The window has a single row, so row 0 in all three columns is the one line it can have.
    rules.paylines = {"0,0,0"};
    return rules;
}

machine_rules machine_rules::_game(int machine, int level) {
    const bool puzzle = machine == puzzle_machine;
    machine_rules rules;
    rules.paylines = game_paylines();
    rules.codes = puzzle ? kCodesWithPuzzle : kCodes;
    rules.types = puzzle ? kTypesWithPuzzle : kTypes;
    rules.heights = heights_of(machine);
    rules.weights = weights_of(machine, level);
    rules.rows = 4;
    rules.cols = 5;
    if (puzzle) {
        // Codes, limits and chances match by position: code 12 may be drawn 5 times with chance
        // 90. Codes 11 to 13 get the same values here as in the separate lists below; code 14 is
        // added with limit 1 and chance 90.
        rules.specials = {{"11,12,13,14", "2,5,5,1", "100,90,95,90"}};
    } else {
        rules.specials = {{"11", "2", "100"}, {"12", "5", "90"}, {"13", "5", "95"}};
    }
    for (int code = 1; code <= 9; ++code)
        rules.combs.push_back({code, kOrdinary, "3,4,5", multiples_of(machine, code)});
    // Only five wilds pay as wilds. A line that starts with wilds and goes on with another symbol
    // is also tried against that symbol's rules.
    rules.combs.push_back({10, kWild, "5", machine == 3 ? "200" : "150"});
    // Each count becomes a rule of its own, in this order: two for code 11, then three each for
    // codes 12 and 13. The flags in fast_result follow that order, so the puzzle rule, added last,
    // takes index 8 and moves none of the others.
    rules.wicombs = {{exp_code, kSpecial, "1,2", "1,2"},
                     {scatter_code, kSpecial, "3,4,5", "3,4,5"},
                     {bonus_code, kSpecial, "3,4,5", "3,4,5"}};
    if (puzzle) rules.wicombs.push_back({puzzle_code, kSpecial, "1", "1"});
    return rules;
}

}  // namespace korvel
