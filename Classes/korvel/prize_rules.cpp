/*
 * Works out prizes outside the paylines. Bonus and puzzle prizes are drawn from bands and scaled
 * by the bet, while lobby prizes come from a fixed table.
 */
#include "prize_rules.h"

#include "random_source.h"

namespace korvel {

int prize_rules::bonus_base(int level) {
    if (level < 10) return 100;
    if (level < 20) return 50;
    return 20;
}

namespace {

// The first band above the roll wins, so bands must be listed by rising roll_below. At level 12
// the base is 50: a roll of 7 passes the 5 band and takes the 15 band, which starts at 100 times
// the bet.
int64_t draw(const prize_rules::bands& table, int64_t bet) {
    const int roll = random_source::below(100);
    for (const prize_rules::band& b : table) {
        if (roll < b.roll_below) return bet * static_cast<int64_t>(b.from + random_source::below(b.span));
    }
    return 0;
}

}  // namespace

prize_rules::bands prize_rules::bonus_bands(int level) {
    const int base = bonus_base(level);
    return {{{5, 3 * base, 3 * base}, {15, 2 * base, 2 * base}, {100, base, base}}};
}

prize_rules::bands prize_rules::puzzle_bands() {
    return {{{5, 400, 200}, {15, 250, 120}, {100, 200, 50}}};
}

int64_t prize_rules::bonus_pick(int64_t bet, int level) {
    return draw(bonus_bands(level), bet);
}

int64_t prize_rules::puzzle_completion(int64_t bet) {
    return draw(puzzle_bands(), bet);
}

prize_rules::lobby_prize prize_rules::lobby(int a, int b, int c) {
    // Packs the symbols as decimal digits, so each must be 0 to 9 or different triples would
    // collide. 1, 2, 3 gives 123 and pays 1230 by the default.
    const int n = 100 * a + 10 * b + c;
    switch (n) {
        case 0:
            return {50000, 40};
        case 111:
            return {11000, 20};
        case 222:
            return {22000, 20};
        case 333:
            return {33000, 20};
        case 444:
            return {44000, 20};
        case 555:
            return {55000, 30};
        case 666:
            return {66000, 20};
        case 777:
            return {77000, 50};
        case 888:
            return {88000, 20};
        case 999:
            return {99000, 20};
        default:
            return {10 * static_cast<int64_t>(n), 0};
    }
}

}  // namespace korvel
