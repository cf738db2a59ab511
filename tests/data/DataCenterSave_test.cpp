/*
 * Exercises how DataCenter loads, changes and saves the player's record, which can sit in the
 * key-value defaults or in the database store, while a scripted host records what is pushed to the
 * cloud. Constructing a DataCenter advances the store's "transfers" counter, which at 2 marks the
 * store as the record's home; _read() then loads the record from wherever it belongs. A test
 * therefore has to seed both places before it constructs one. Changes are written locally at once,
 * and a cloud save is a separate message to the host.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/DataCenter.h"

namespace {

class DataCenterSaveTest : public datatest::DataFixture {
  protected:
    // The marker tells a key that was never written from a stored value such as "0".
    std::string stored(const char* key) { return store()->getStringForKey(key, "<absent>"); }
    std::string inDefaults(const char* key) { return defaults()->getStringForKey(key, "<absent>"); }
    // A player who has saved before: the record is in the transferred store.
    void returningPlayer(const char* chips, const char* xp, const char* time, const char* gems) {
        // The two helpers order their arguments differently: time comes before gems here and after
        // them in storedPlayer.
        storedPlayer(chips, xp, gems, time);
    }
    // The list covers the whole test so far and is not emptied by reading it, so the expected
    // sizes below are running totals.
    std::vector<ScriptedHost::Envelope> cloudSaves() { return host->sent("saveGameData"); }
};

// The first start takes the counter from 0 to 1 and logs 0; the second takes it to 2 and logs 1;
// the third leaves it at 2. The logged flag is thus the state after the counter has moved.
TEST_F(DataCenterSaveTest, TransferCounterAdvancesOncePerStartUpToTwo) {
    const int expected[] = {1, 2, 2};
    for (int start = 0; start < 3; ++start) {
        dir.log().clear();
        DataCenter dc;
        EXPECT_EQ(store()->getIntegerForKey("transfers", 0), expected[start]);
        EXPECT_TRUE(dir.log().contains(std::string("database transferred:") + (start == 0 ? "0" : "1")));
    }
}

TEST_F(DataCenterSaveTest, NewPlayerIsSetUpAndFirstSaveGoesToTheStore) {
    DataCenter dc;
    dc._read();
    EXPECT_EQ(dc.getChips(), 10000);
    EXPECT_EQ(dc.getGems(), 10);
    EXPECT_EQ(dc.getXp(), 0);
    EXPECT_EQ(dc.getDaliyBonusTime(), 0);
    // One start alone brings the counter only to 1, but a player with no record in the defaults
    // has nothing to move and goes straight to the store.
    EXPECT_TRUE(store()->isTransferred());
    EXPECT_TRUE(cloudSaves().empty()) << "reading does not save";

    dc._save();
    EXPECT_EQ(stored("chips"), "10000");
    EXPECT_EQ(stored("gems"), "10");
    EXPECT_EQ(stored("exp"), "0");
    EXPECT_EQ(stored("time"), "0");
    EXPECT_EQ(inDefaults("chips"), "<absent>");
    ASSERT_EQ(cloudSaves().size(), 1u);
    // Amounts travel as strings, "ots" carries the same value as "exp", and the bonus time is not
    // part of a cloud save.
    EXPECT_EQ(cloudSaves()[0].params,
              datatest::parse(R"({"chips":"10000","exp":"0","gems":"10","nbss":"0","ots":"0"})"));
    EXPECT_TRUE(dir.log().contains(">>info saved:chips:10000, gems:10, exp:0, time:0"));
}

TEST_F(DataCenterSaveTest, ReturningPlayerIsReadFromTheStore) {
    returningPlayer("123456", "350", "1700000000", "42");
    DataCenter dc;
    dc._read();
    EXPECT_EQ(dc.getChips(), 123456);
    EXPECT_EQ(dc.getXp(), 350);
    EXPECT_EQ(dc.getDaliyBonusTime(), 1700000000);
    EXPECT_EQ(dc.getGems(), 42);
    EXPECT_EQ(dc.getLevel(), 2);
}

// Parsing takes the leading digits, so "12abc" gives 12, and text without any gives 0. Only the
// negative amount parses as a number and then needs clamping.
TEST_F(DataCenterSaveTest, UnparsableAmountsReadAsZero) {
    returningPlayer("12abc", "x", "", "-3");
    DataCenter dc;
    dc._read();
    EXPECT_EQ(dc.getChips(), 12);
    EXPECT_EQ(dc.getXp(), 0);
    EXPECT_EQ(dc.getDaliyBonusTime(), 0);
    EXPECT_EQ(dc.getGems(), 0) << "a negative stored amount is clamped";
    EXPECT_TRUE(dir.log().contains("stored gems out of range, clamped: -3 -> 0"));
}

TEST_F(DataCenterSaveTest, BeforeTheTransferTheRecordStaysInTheDefaults) {
    defaults()->setStringForKey("chips", "777");
    defaults()->setStringForKey("exp", "5");
    defaults()->setStringForKey("time", "9");
    defaults()->setStringForKey("gems", "3");
    defaults()->flush();
    DataCenter dc;  // first start of this version: transfers 0 -> 1
    dc._read();
    EXPECT_EQ(dc.getChips(), 777);
    EXPECT_EQ(dc.getGems(), 3);
    // 777 + 3 = 780 has to survive the reset below, which shows that the change is flushed to the
    // defaults by addChips itself, without a separate save.
    dc.addChips(3);
    stage::UserDefault::reset();  // what a restart would read back
    EXPECT_EQ(inDefaults("chips"), "780");
    EXPECT_EQ(stored("chips"), "<absent>");
}

TEST_F(DataCenterSaveTest, RecordLeftInTheDefaultsIsCopiedIntoTheStore) {
    defaults()->setStringForKey("chips", "55555");
    defaults()->setStringForKey("exp", "600");
    defaults()->setStringForKey("time", "17");
    defaults()->setStringForKey("gems", "8");
    defaults()->flush();
    // With the counter at 1, the next construction makes the store the record's home while the
    // record itself is still only in the defaults. Reading must then copy it over, or the player
    // would start anew.
    store()->setIntegerForKey("transfers", 1);
    DataCenter dc;  // the start on which the counter reaches 2
    ASSERT_TRUE(store()->isTransferred());
    dc._read();
    EXPECT_EQ(dc.getChips(), 55555);
    EXPECT_EQ(dc.getXp(), 600);
    EXPECT_EQ(dc.getDaliyBonusTime(), 17);
    EXPECT_EQ(dc.getGems(), 8);
    EXPECT_EQ(stored("chips"), "55555");
    EXPECT_EQ(stored("gems"), "8");
    EXPECT_EQ(inDefaults("chips"), "55555") << "the defaults keep their copy";
    EXPECT_TRUE(dir.log().contains("player record copied from defaults to database"));

    // Once copied, the store's own record wins.
    dc.addChips(5);
    dir.log().clear();
    // The store now holds 55560 and the defaults still 55555, so the amount read shows which of
    // the two was used.
    DataCenter next;
    next._read();
    EXPECT_EQ(next.getChips(), 55560);
    EXPECT_FALSE(dir.log().contains("copied"));
}

TEST_F(DataCenterSaveTest, UnreadableStoreIsKeptAsideAndTheGameGoesOn) {
    returningPlayer("999", "1", "0", "1");
    // The store is closed first, so that the file can be overwritten and the next open meets the
    // damaged content.
    stage::localStorageFree();
    std::string damaged(4096, '\x7f');
    testsupport::writeFile(dir.path("game.db"), damaged);
    UserDefaultSQL::getInstance()->open();
    ASSERT_FALSE(stage::localStorageLastMovedAside().empty());
    EXPECT_EQ(testsupport::readFile(stage::localStorageLastMovedAside()), damaged);

    DataCenter dc;
    // An empty store after damage does not prove a new player, because the cloud may still hold
    // the record. The data centre stays unloaded until the cloud read has been given up, and only
    // then does _read() hand out the starting amounts.
    dc._read();
    EXPECT_FALSE(dc.isLoaded()) << "no new player before the cloud read has answered";
    EXPECT_EQ(stored("chips"), "<absent>");
    dc.cloudReadTimedOut();
    dc._read();
    EXPECT_EQ(dc.getChips(), 10000) << "a new player once the cloud read can no longer answer";
    dc.addChips(1);
    // Closing and opening again reads the amount back from the replacement file, 10000 + 1.
    reopenStore();
    EXPECT_EQ(stored("chips"), "10001");
}

// A subtraction takes the full amount or nothing: 101 from 100 is refused and leaves 100, while
// 100 from 100 is allowed and leaves 0. A refused one sends no cloud save even when asked to push.
TEST_F(DataCenterSaveTest, SubtractionsNeverGoNegative) {
    returningPlayer("100", "0", "0", "2");
    DataCenter dc;
    dc._read();
    EXPECT_FALSE(dc.subChips(101, true));
    EXPECT_EQ(dc.getChips(), 100);
    EXPECT_TRUE(cloudSaves().empty());
    EXPECT_FALSE(dc.subGems(3, true));
    EXPECT_TRUE(cloudSaves().empty());

    EXPECT_TRUE(dc.subChips(100, true));
    EXPECT_EQ(dc.getChips(), 0);
    EXPECT_EQ(stored("chips"), "0");
    EXPECT_EQ(cloudSaves().size(), 1u);

    EXPECT_TRUE(dc.subGems(2, false));
    EXPECT_EQ(stored("gems"), "0") << "every change is stored";
    EXPECT_EQ(cloudSaves().size(), 1u) << "but not pushed when asked not to";
}

// Five changes make four cloud saves, since addXp with false stores its 5 points without pushing.
// Both additions still count, which gives 10.
TEST_F(DataCenterSaveTest, EverySavingChangeSendsOneCloudSave) {
    returningPlayer("0", "0", "0", "0");
    DataCenter dc;
    dc._read();
    dc.addChips(10);
    dc.addGems(1);
    dc.addXp(5, false);
    dc.addXp(5, true);
    dc.setDaliyBonusTime(99);
    EXPECT_EQ(cloudSaves().size(), 4u);
    EXPECT_EQ(stored("exp"), "10");
    EXPECT_EQ(stored("time"), "99");
    EXPECT_EQ(stored("ots"), "10");
    // The value is written behind the data centre's back, and the next push carries it, so "nbss"
    // is taken from the store when the message is built.
    store()->setIntegerForKey("nbss", 4);
    dc.awsSaveUserdata();
    EXPECT_EQ(cloudSaves().back().params,
              datatest::parse(R"({"chips":"10","exp":"10","gems":"1","nbss":"4","ots":"10"})"));
}

TEST_F(DataCenterSaveTest, ValidCloudReplyReplacesTheRecord) {
    returningPlayer("1", "1", "1700000000", "1");
    DataCenter dc;
    // No _read() comes first: a valid reply is enough to load the record on its own.
    dc.readEx(datatest::parse(R"({"chips":"500","exp":"12","gems":"3","nbss":"6","ots":"12"})"));
    EXPECT_EQ(dc.getChips(), 500);
    EXPECT_EQ(dc.getXp(), 12);
    EXPECT_EQ(dc.getGems(), 3);
    // The reply has no bonus time, so the stored 1700000000 is replaced by 0 and not kept.
    EXPECT_EQ(dc.getDaliyBonusTime(), 0);
    EXPECT_EQ(store()->getIntegerForKey("nbss", -1), 6);
    EXPECT_EQ(stored("chips"), "500") << "stored with its ledger entry";
    EXPECT_TRUE(cloudSaves().empty()) << "readEx pushes nothing";
    for (const char* line : {"read data from network.", "network chips:500", "network exp:12",
                             "network gems:3", "network nbss:6"}) {
        EXPECT_TRUE(dir.log().contains(line)) << line;
    }
}

TEST_F(DataCenterSaveTest, InvalidCloudReplyFallsBackToTheLocalRecord) {
    // The second reply lacks "nbss" and the third "gems"; the last two hold an object or an array
    // where an amount belongs. One such fault rejects the whole reply, so no valid field of it is
    // mixed into the local record.
    const char* replies[] = {
        "null",
        R"({"chips":"500","exp":"12","gems":"3"})",
        R"({"chips":"500","exp":"12","nbss":"1"})",
        R"([1,2,3])",
        R"("text")",
        R"({"chips":{"a":1},"exp":"12","gems":"3","nbss":"1"})",
        R"({"chips":["500"],"exp":"12","gems":"3","nbss":"1"})",
    };
    returningPlayer("321", "7", "5", "9");
    for (const char* reply : replies) {
        dir.log().clear();
        DataCenter dc;
        dc.readEx(datatest::parse(reply));
        EXPECT_EQ(dc.getChips(), 321) << reply;
        EXPECT_EQ(dc.getGems(), 9) << reply;
        EXPECT_EQ(dc.getDaliyBonusTime(), 5) << reply;
        EXPECT_TRUE(dir.log().contains("invalid data from network, try to read from local")) << reply;
    }
}

// The replies carry 9 chips against 50 in the local record, so the chips alone tell which side was
// kept.
struct ReconcileCase {
    const char* localOts;  // nullptr: never saved
    const char* reply;
    bool loads;
};

// The decision compares the "ots" values, not "exp": a reply with exp 101 but ots 99 loses to a
// local 100. The remote value must be strictly greater, so 100 against 100 keeps the local record.
// An empty remote text counts as 0 and beats -1, whereas a reply without the field never loads,
// nor does an incomplete one, however new.
TEST_F(DataCenterSaveTest, SignInLoadsTheCloudRecordOnlyWhenItHasMoreExperience) {
    const ReconcileCase cases[] = {
        {"100", R"({"chips":"9","exp":"100","gems":"9","nbss":"0","ots":"100"})", false},
        {"100", R"({"chips":"9","exp":"101","gems":"9","nbss":"0","ots":"101"})", true},
        {"100", R"({"chips":"9","exp":"101","gems":"9","nbss":"0"})", false},
        {"100", R"({"chips":"9","exp":"101","gems":"9","nbss":"0","ots":"99"})", false},
        {nullptr, R"({"chips":"9","exp":"1","gems":"9","nbss":"0","ots":"1"})", true},
        {"-1", R"({"chips":"9","exp":"0","gems":"9","nbss":"0","ots":""})", true},
        {"100", R"({"chips":"9","gems":"9","ots":"500"})", false},  // newer but incomplete
        {"100", "null", false},
    };
    for (const ReconcileCase& c : cases) {
        returningPlayer("50", "100", "0", "5");
        if (c.localOts) {
            store()->setStringForKey("ots", c.localOts);
        } else {
            // The cases share one store, and returningPlayer does not touch this key, so the value
            // of an earlier case has to be removed for "never saved" to be true.
            stage::localStorageRemoveItem("ots");
        }
        DataCenter dc;
        dc._read();
        dir.log().clear();
        EXPECT_EQ(dc.reconcileWithNetwork(datatest::parse(c.reply)), c.loads) << c.reply;
        EXPECT_EQ(dc.getChips(), c.loads ? 9 : 50) << c.reply;
        EXPECT_TRUE(dir.log().contains("we need to update data from network"));
    }
}

TEST_F(DataCenterSaveTest, ReconcileLogsBothSides) {
    store()->setStringForKey("ots", "100");
    DataCenter dc;
    dc.reconcileWithNetwork(datatest::parse(R"({"chips":"1","exp":"1","gems":"1","nbss":"0","ots":"101"})"));
    EXPECT_TRUE(dir.log().contains("local:100, remote:101"));
}

TEST_F(DataCenterSaveTest, ScoresGoToTheirLeaderboards) {
    returningPlayer("4321", "99", "0", "0");
    DataCenter dc;
    dc._read();
    dc.submitScore(1);
    dc.submitScore(2);
    // The third kind is still sent to the host, only without parameters.
    dc.submitScore(3);
    auto scores = host->sent("submitScore");
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].params, datatest::parse(R"({"leaderboard":"lb001","score":"4321"})"));
    EXPECT_EQ(scores[1].params, datatest::parse(R"({"leaderboard":"lb002","score":"99"})"));
    EXPECT_FALSE(scores[2].hasParams) << "null parameters are left out of the envelope";
}

TEST_F(DataCenterSaveTest, FlagsAreWrittenToTheDefaultsAtOnce) {
    DataCenter dc;
    EXPECT_FALSE(dc.hasPurchased());
    EXPECT_FALSE(dc.hasFBConnected());
    EXPECT_FALSE(dc.hasFBInvited());
    EXPECT_FALSE(dc.hasTwitte());
    EXPECT_FALSE(dc.hasEmailShare());
    dc.setFBConnect(true);
    dc.setFBInvite(true);
    dc.setTwitted(true);
    dc.setEmailShare(true);
    stage::UserDefault::reset();  // drops anything not flushed
    EXPECT_TRUE(dc.hasFBConnected());
    EXPECT_TRUE(dc.hasFBInvited());
    EXPECT_TRUE(dc.hasTwitte());
    EXPECT_TRUE(dc.hasEmailShare());
    // These reads bypass the data centre, so a flag it merely remembered without flushing would
    // fail here.
    for (const char* key : {"fbconnect", "fbinvite", "twitte", "emailshare"}) {
        EXPECT_TRUE(defaults()->getBoolForKey(key, false)) << key;
    }
    dc.setTwitted(false);
    stage::UserDefault::reset();
    EXPECT_FALSE(dc.hasTwitte());
    // Written straight to the defaults, and the same object that answered false above now answers
    // true: the flag is looked up on each call.
    defaults()->setBoolForKey("purchase", true);
    EXPECT_TRUE(dc.hasPurchased());
}

}  // namespace
