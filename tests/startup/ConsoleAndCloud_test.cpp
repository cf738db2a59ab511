// The console's grants and the cloud record at start-up, on a data centre of their own over a fresh
// store, so that the record can still be unloaded.
#include "CloudRecord.h"
#include "ConsoleGrants.h"
#include "DataFixture.h"
#include "LedgerCheck.h"
#include "data/DataCenter.h"

namespace {

using ConsoleAndCloud = datatest::DataFixture;

TEST_F(ConsoleAndCloud, UdGrantsOnlyForAnExactArgument) {
    DataCenter centre;
    centre._read();
    struct Case {
        const char* argument;
        ChangeStatus status;
        int64_t chips, gems, exp;
    };
    // Three exact letters are applied; a capital, a doubled letter, a trailing space, an empty
    // text and a number are refused and must change nothing.
    const Case cases[] = {
        {"c", ChangeStatus::Applied, 100000, 0, 0}, {"e", ChangeStatus::Applied, 0, 0, 1000000},
        {"g", ChangeStatus::Applied, 0, 100000, 0}, {"C", ChangeStatus::Invalid, 0, 0, 0},
        {"cc", ChangeStatus::Invalid, 0, 0, 0},     {"c ", ChangeStatus::Invalid, 0, 0, 0},
        {"", ChangeStatus::Invalid, 0, 0, 0},       {"100000", ChangeStatus::Invalid, 0, 0, 0}};
    for (const Case& c : cases) {
        // One data centre serves the whole table, so balances carry over from case to case. Each
        // grant is therefore measured as a difference from the amounts just before it.
        const int64_t chips = centre.getChips(), gems = centre.getGems(), exp = centre.getXp();
        EXPECT_EQ(ConsoleGrants::grant(c.argument, &centre), c.status) << c.argument;
        EXPECT_EQ(centre.getChips() - chips, c.chips) << c.argument;
        EXPECT_EQ(centre.getGems() - gems, c.gems) << c.argument;
        EXPECT_EQ(centre.getXp() - exp, c.exp) << c.argument;
    }
    EXPECT_EQ(
        datatest::ledgerProblem(datatest::wholeLedger(), centre.getChips(), centre.getGems(), centre.getXp()),
        "");
    // The last applied grant is "g"; the five refused arguments after it must not have put an
    // entry of another reason on top.
    EXPECT_EQ(datatest::wholeLedger().back().reason, "console");
}

TEST_F(ConsoleAndCloud, UdGrantsWaitForThePlayerRecord) {
    DataCenter centre;
    // Nothing has been read yet, so the grant is held back and the balance stays 0 until _read()
    // has run.
    EXPECT_EQ(ConsoleGrants::grant("c", &centre), ChangeStatus::Queued);
    EXPECT_EQ(centre.getChips(), 0);
    centre._read();
    EXPECT_EQ(centre.getChips(), 10000 + 100000) << "applied after the new player's record, not under it";
}

// The cloud record replaces a local one only when it was saved with more experience ("ots").
TEST_F(ConsoleAndCloud, TheCloudRecordReplacesTheLocalOneOnlyWhenNewer) {
    struct Case {
        const char* name;
        bool localRecord;
        const char* localOts;
        const char* cloudOts;
        int64_t chipsAfter;
    };
    // Chips show which record won: 4242 is the local one, 777 the cloud's. Equal experience keeps
    // the local record, while without a local record even a cloud "ots" of 0 is taken.
    const Case cases[] = {{"older cloud", true, "500", "400", 4242},
                          {"same cloud", true, "500", "500", 4242},
                          {"newer cloud", true, "500", "600", 777},
                          {"fresh install", false, nullptr, "0", 777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is closed, its file removed and a new one opened, in that order, so that no
        // case sees the record of the case before it.
        stage::localStorageFree();
        std::filesystem::remove_all(dir.path("game.db"));
        UserDefaultSQL::getInstance()->open();
        if (c.localRecord) {
            store()->setStringsForKeys({{"chips", "4242"}, {"exp", "500"}, {"time", "0"}, {"gems", "1"}});
            store()->setStringForKey("ots", c.localOts);
            store()->setIntegerForKey("transfers", 2);
        }
        DataCenter centre;
        centre.readEx(cloudRecord("777", c.cloudOts));
        EXPECT_TRUE(centre.isLoaded());
        EXPECT_EQ(centre.getChips(), c.chipsAfter);
    }
}

}  // namespace
