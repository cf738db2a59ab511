#include "prize_rules.h"

#include "random_source.h"

namespace korvel {

int prize_rules::bonus_base(int level) {
    if (level < 10) return 100;
    if (level < 20) return 50;
    return 20;
}

int64_t prize_rules::bonus_pick(int64_t bet, int level) {
    const int roll = random_source::below(100);
    const int base = bonus_base(level);
    const int k = roll <= 4 ? 3 * base : roll <= 14 ? 2 * base : base;
    const int multiple = k + random_source::below(k);
    return bet * static_cast<int64_t>(multiple);
}

int64_t prize_rules::puzzle_completion(int64_t bet) {
    const int r = random_source::below(100);
    int multiplier = 0;
    if (r < 5) {
        multiplier = 400 + random_source::below(200);
    } else if (r < 15) {
        multiplier = 250 + random_source::below(120);
    } else {
        multiplier = 200 + random_source::below(50);
    }
    return bet * static_cast<int64_t>(multiplier);
}

prize_rules::lobby_prize prize_rules::lobby(int a, int b, int c) {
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
