/*
 * Checks the wording of ledger entries from two sides: each reason in LedgerReasons::all() must
 * have words with a title, and sample entries must read exactly as the table says. Both tests only
 * look up and format values, so they need no store.
 */
#include <gtest/gtest.h>

#include "data/LedgerReasons.h"
#include "data/LedgerWords.h"
#include "games/chest/ChestRules.h"

namespace {

// Every reason the data centre accepts is a reason some code writes: each needs words, or the
// money tab would show a bare code word.
TEST(LedgerWords, EveryReasonOfTheLedgerHasWordsAndNoWordsAreLeftOver) {
    for (const std::string& reason : LedgerReasons::all()) {
        const LedgerWords::Words* words = LedgerWords::find(reason);
        ASSERT_NE(words, nullptr) << "no words for the ledger reason \"" << reason << "\"";
        EXPECT_GT(std::string(words->title).size(), 0u) << reason;
    }
    EXPECT_EQ(LedgerWords::find("jackpot"), nullptr);
    EXPECT_TRUE(LedgerWords::isSpin("win"));
    EXPECT_FALSE(LedgerWords::isSpin("bonus"));
    EXPECT_TRUE(LedgerWords::isPlay("bonus"));
    EXPECT_FALSE(LedgerWords::isPlay("purchase"));
    EXPECT_EQ(LedgerWords::find("chest")->gemPrice, ChestRules::kPrice) << "the chest's price is the game's";
}

struct WordsCase {
    const char* reason;
    int64_t chips, gems, exp;
    const char* words;
};

TEST(LedgerWords, EntriesReadAsAPlayerSaysThem) {
    // An entry holds net amounts, so a chest is split back into price and prize: 1 gem is 3 won
    // less the price of 2, while -2 gems with 5,000 chips is the price and a prize in coins.
    // Amounts of zero are left out. The literals are broken after \x92 because a hex escape would
    // otherwise swallow the digit that follows.
    const WordsCase cases[] = {
        {"purchase", 140000, 0, 0, "Store purchase +140,000 coins"},
        {"mini", 2690, 0, 0, "Hourly bonus +2,690 coins"},
        {"chest", 0, 1, 0,
         "Chest \xE2\x88\x92"
         "2 gems, +3 gems"},
        {"chest", 5000, -2, 0,
         "Chest \xE2\x88\x92"
         "2 gems, +5,000 coins"},
        {"refund", 50000, 20, 1500, "Refund +50,000 coins, +20 gems, +1,500 XP"},
        {"speedup", 0, -2, 0,
         "Hourly bonus sped up \xE2\x88\x92"
         "2 gems"},
        {"purchase", 0, 1, 0, "Store purchase +1 gem"},
        {"cloud", -1234567, 0, 0,
         "Restored from the cloud save \xE2\x88\x92"
         "1,234,567 coins"},
        {"gift", 0, 0, 0, "Gift"},
    };
    for (const WordsCase& c : cases) {
        LedgerEntry entry;
        entry.reason = c.reason;
        entry.chips = c.chips;
        entry.gems = c.gems;
        entry.exp = c.exp;
        EXPECT_EQ(LedgerWords::describe(entry), c.words);
    }
}

}  // namespace
