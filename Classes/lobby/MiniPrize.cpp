/*
 * Turns the three digits of the mini machine into coins and gems, and picks the collect sound by
 * the number of coins.
 */
#include "lobby/MiniPrize.h"

namespace {

// Coins and gems of three of a kind, by digit.
const MiniPrize kTriples[10] = {
    {50000, 40}, {11000, 20}, {22000, 20}, {33000, 20}, {44000, 20},
    {55000, 30}, {66000, 20}, {77000, 50}, {88000, 20}, {99000, 20},
};

}  // namespace

MiniPrize MiniPrize::of(int a, int b, int c) {
    if (a == b && b == c && a >= 0 && a <= 9) return kTriples[a];
    MiniPrize prize;
    // Digits 0, 7, 5 give 10 * 75 = 750 coins, and gems stay 0.
    prize.coins = 10 * (100 * static_cast<int64_t>(a) + 10 * b + c);
    return prize;
}

std::string MiniPrize::collectSound(int64_t coins) {
    if (coins <= 99) return "sfx/coins_get_short";
    if (coins <= 499) return "sfx/coins_get_mid";
    return "sfx/coins_get_long";
}
