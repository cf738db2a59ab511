/*
 * Turns the stored counters and random draws into a chest's outcome, and that outcome into one
 * ledger change. decide() works purely on its arguments and stores nothing; change() gathers
 * price, prizes and new counters so they can be applied together. The draw function is passed in,
 * so a scripted one gives repeatable outcomes.
 */
#include "games/chest/ChestRules.h"

#include <algorithm>
#include <cstdlib>

#include "stage/platform/UserDefault.h"
#include "utils/Util.h"

namespace {

struct Prize {
    int stars;
    int64_t chips;
    int64_t gems;
    const char* log;
};

const Prize kPrizes[] = {
    {4, 50000, 0, "reward 50,000 coins"},    {8, 100000, 0, "reward 100,000 coins"},
    {12, 300000, 0, "reward 300,000 coins"}, {16, 1000000, 0, "reward 1,000,000 coins"},
    {20, 0, 500, "reward 500 gems"},
};

// Matches exactly, so a prize falls on the star that reaches its place: 4 finds the first one, 5
// finds none.
const Prize* prizeAt(int stars) {
    for (const Prize& prize : kPrizes)
        if (prize.stars == stars) return &prize;
    return nullptr;
}

}  // namespace

int64_t ChestRules::drawLrand48(int64_t n) {
    // The check avoids a division by zero when n is 0.
    return n > 0 ? lrand48() % n : 0;
}

int64_t ChestRules::_storedNumber(const char* key, int64_t fallback) {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    if (!defaults->hasKey(key)) return fallback;
    return Util::atollEx(defaults->getStringForKey(key, ""));
}

int ChestRules::storedStars() {
    return static_cast<int>(std::clamp<int64_t>(_storedNumber(kStarsKey, 0), 0, kStarsMax));
}

int ChestRules::storedTries() {
    return static_cast<int>(std::clamp<int64_t>(_storedNumber(kTriesKey, 0), 0, kEarlyTries));
}

int64_t ChestRules::storedOpened() {
    return std::max<int64_t>(_storedNumber(kOpenedKey, 0), 0);
}

int ChestRules::storedLobby() {
    const int64_t lobby = _storedNumber(kLobbyKey, 1);
    return lobby == 2 ? 2 : 1;
}

int ChestRules::typeFor(int tries, const Draw& draw) {
    // The drawn 0, 1 or 2 is used directly as the type, so the values of ChestOutcome::Type must
    // stay within that range.
    if (tries < kEarlyTries) return static_cast<int>(draw(3));
    const int64_t r = draw(100);
    // Of the draws 0 to 99, 41 to 99 give coins, 21 to 40 gems and 0 to 20 a star.
    if (r > 40) return ChestOutcome::kCoins;
    if (r > 20) return ChestOutcome::kGems;
    return ChestOutcome::kStar;
}

ChestOutcome ChestRules::decide(int stars, int tries, const Draw& draw) {
    ChestOutcome outcome;
    outcome.starsBefore = std::clamp(stars, 0, kStarsMax);
    outcome.starsAfter = outcome.starsBefore;
    const int early = std::clamp(tries, 0, kEarlyTries);
    outcome.type = typeFor(early, draw);
    outcome.triesAfter = early < kEarlyTries ? early + 1 : early;
    switch (outcome.type) {
        case ChestOutcome::kCoins:
            // Gives 2000 to 4999 coins; the gem case gives 1 to 4.
            outcome.amount = 2000 + draw(3000);
            break;
        case ChestOutcome::kGems:
            outcome.amount = 1 + draw(4);
            break;
        default:
            // A full bar starts again with this star.
            outcome.starsAfter = (outcome.starsBefore + 1) % (kStarsMax + 1);
            // From 19 the star reaches 20 and earns 500 gems; from 20 the counter wraps to 0,
            // which has no prize.
            bigBonus(outcome.starsAfter, &outcome.bonusChips, &outcome.bonusGems);
            break;
    }
    return outcome;
}

bool ChestRules::bigBonus(int stars, int64_t* chips, int64_t* gems) {
    const Prize* prize = prizeAt(stars);
    *chips = prize ? prize->chips : 0;
    *gems = prize ? prize->gems : 0;
    return prize != nullptr;
}

const char* ChestRules::bonusLog(int stars) {
    const Prize* prize = prizeAt(stars);
    return prize ? prize->log : "";
}

LedgerChange ChestRules::change(const ChestOutcome& outcome, int64_t opened) {
    LedgerChange change;
    change.reason = "chest";
    // The count names the change and goes up within it: with 7 opened the key is "chest:7" and 8
    // is stored, so the next chest gets a new key.
    change.key = "chest:" + Util::int2Str(opened);
    // Price and winnings are netted: a chest holding 3 gems changes the balance by +1.
    change.gems = -kPrice + outcome.bonusGems;
    if (outcome.type == ChestOutcome::kCoins) change.chips = outcome.amount;
    if (outcome.type == ChestOutcome::kGems) change.gems += outcome.amount;
    change.chips += outcome.bonusChips;
    change.defaults = {{kStarsKey, Util::int2Str(outcome.starsAfter)},
                       {kTriesKey, Util::int2Str(outcome.triesAfter)},
                       {kOpenedKey, Util::int2Str(opened + 1)}};
    change.push = true;
    return change;
}
