/*
 * Checks the key-value store kept in game.db: text goes in and comes back, and integers and bools
 * are read as interpretations of that same text. The fixture supplies the private folder, the log
 * capture and the store. Tables of cases cover the conversions, and later tests close or reopen
 * the store to see what was really kept.
 */
#include "data/UserDefaultSQL.h"

#include <gtest/gtest.h>

#include "DataFixture.h"

namespace {

using UserDefaultSQLTest = datatest::DataFixture;

TEST_F(UserDefaultSQLTest, OpensGameDbUnderTheWritablePath) {
    reopenStore();
    EXPECT_TRUE(dir.log().contains("create database:" + dir.path("game.db")));
    EXPECT_TRUE(std::filesystem::exists(dir.path("game.db")));
}

TEST_F(UserDefaultSQLTest, StringsFallBackAndKeepTheLastValue) {
    EXPECT_EQ(store()->getStringForKey("war", "none"), "none");
    store()->setStringForKey("war", "first");
    store()->setStringForKey("war", "{\"row\":1}\n");
    EXPECT_EQ(store()->getStringForKey("war", "none"), "{\"row\":1}\n");
    // A stored empty string is a value, so the fallback must not replace it.
    store()->setStringForKey("blank", "");
    EXPECT_EQ(store()->getStringForKey("blank", "none"), "");
}

struct IntegerCase {
    const char* stored;  // nullptr: key absent
    int fallback;
    int expected;
};

TEST_F(UserDefaultSQLTest, IntegersAreTheLeadingDecimalOfTheText) {
    // The fallback counts for an absent key alone: "abc" and "" give 0, not 7. Large numbers keep
    // their low 32 bits, so 4294967297 (2^32 + 1) gives 1 and 2147483648 (2^31) gives the lowest
    // int, written as a subtraction because its positive half does not fit an int.
    const IntegerCase cases[] = {
        {nullptr, 7, 7}, {"42", 7, 42}, {"-13", 7, -13},      {"12abc", 7, 12},
        {"abc", 7, 0},   {"", 7, 0},    {"4294967297", 7, 1}, {"2147483648", 0, -2147483647 - 1},
    };
    for (const IntegerCase& c : cases) {
        // A key per case keeps one row from reading the value another row stored.
        std::string key = std::string("int-") + (c.stored ? c.stored : "absent");
        if (c.stored) store()->setStringForKey(key, c.stored);
        EXPECT_EQ(store()->getIntegerForKey(key, c.fallback), c.expected) << key;
    }
    store()->setIntegerForKey("nbss", -250);
    EXPECT_EQ(store()->getStringForKey("nbss", ""), "-250");
}

struct BoolCase {
    const char* stored;
    bool fallback;
    bool expected;
};

TEST_F(UserDefaultSQLTest, BoolsAreTrueOnlyForOne) {
    // Rows with a stored text use the opposite fallback where it could hide a mistake: "2" and "x"
    // must give false although the fallback is true.
    const BoolCase cases[] = {
        {nullptr, true, true}, {nullptr, false, false}, {"0", true, false},
        {"1", false, true},    {"2", true, false},      {"x", true, false},
    };
    for (const BoolCase& c : cases) {
        // The suffix separates the two absent rows, which differ in their fallback alone.
        std::string key = std::string("bool-") + (c.stored ? c.stored : "absent") + (c.fallback ? "t" : "f");
        if (c.stored) store()->setStringForKey(key, c.stored);
        EXPECT_EQ(store()->getBoolForKey(key, c.fallback), c.expected) << key;
    }
    store()->setBoolForKey("fbInvite", true);
    EXPECT_EQ(store()->getStringForKey("fbInvite", ""), "1");
    store()->setBoolForKey("fbInvite", false);
    EXPECT_EQ(store()->getStringForKey("fbInvite", ""), "0");
}

TEST_F(UserDefaultSQLTest, TransferredOnlyAboveOne) {
    EXPECT_FALSE(store()->isTransferred());
    // One is the boundary: an absent count and 1 both mean not transferred, 2 is the first that
    // does.
    store()->setIntegerForKey("transfers", 1);
    EXPECT_FALSE(store()->isTransferred());
    store()->setIntegerForKey("transfers", 2);
    EXPECT_TRUE(store()->isTransferred());
}

TEST_F(UserDefaultSQLTest, ClosedStoreGivesDefaultsAndReopens) {
    store()->setStringForKey("chips", "5");
    store()->close();
    EXPECT_EQ(store()->getStringForKey("chips", "fallback"), "fallback");
    EXPECT_EQ(store()->getIntegerForKey("chips", 3), 3);
    store()->setStringForKey("chips", "6");  // dropped and logged
    EXPECT_TRUE(dir.log().contains("Error in localStorage.setItem()"));
    store()->open();
    // Still the value from before the close, so the dropped "6" was not kept for later either.
    EXPECT_EQ(store()->getStringForKey("chips", ""), "5");
}

TEST_F(UserDefaultSQLTest, BatchWritesLandTogether) {
    ASSERT_TRUE(store()->setStringsForKeys({{"chips", "1"}, {"exp", "2"}, {"time", "3"}, {"gems", "4"}}));
    // Reading after a reopen shows that the batch outlived the store that wrote it.
    reopenStore();
    EXPECT_EQ(store()->getStringForKey("chips", ""), "1");
    EXPECT_EQ(store()->getStringForKey("gems", ""), "4");
}

}  // namespace
