/*
 * Checks how play time is counted, when the play reminder falls due and how a session's win or
 * loss is read from the ledger. PlaySession is one shared instance with a replaceable clock, so
 * the tests move a number forward instead of waiting. PlayReminder measures against the session's
 * played time, and start() sets the point from which both time and ledger entries count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataFixture.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "data/PlayReminder.h"
#include "data/PlaySession.h"

namespace {

class PlaySessionTest : public datatest::DataFixture {
  protected:
    // The record is stored before _read() loads it. The clock reads now through this, so the
    // session sees a later change to now at once.
    void SetUp() override {
        DataFixture::SetUp();
        store()->setIntegerForKey("transfers", 2);
        store()->setStringsForKeys({{"chips", "100000"}, {"exp", "50"}, {"time", "0"}, {"gems", "20"}});
        dc = std::make_unique<DataCenter>();
        dc->_read();
        session().setClock([this] { return now; });
    }
    void TearDown() override {
        // The session outlives the fixture, so a clock still holding this would read a destroyed
        // object.
        session().setClock(nullptr);
        DataFixture::TearDown();
    }
    static PlaySession& session() { return PlaySession::instance(); }
    void play(double minutes) { now += minutes * 60; }

    double now = 1000;
    std::unique_ptr<DataCenter> dc;
};

// 10 minutes before the background and 5 after it make 900 seconds; a repeated background or
// foreground call changes nothing.
TEST_F(PlaySessionTest, OnlyForegroundTimeCounts) {
    play(10);
    session().enterBackground();
    play(45);
    EXPECT_DOUBLE_EQ(session().playedSeconds(), 600) << "the background counts for nothing";
    session().enterBackground();  // told twice
    session().enterForeground();
    play(5);
    session().enterForeground();
    EXPECT_DOUBLE_EQ(session().playedSeconds(), 900);
    session().start();
    EXPECT_DOUBLE_EQ(session().playedSeconds(), 0) << "a new start is a new session";
}

TEST_F(PlaySessionTest, ReminderIsOffByDefaultAndDueEveryThirtyOrSixtyMinutesOfPlay) {
    EXPECT_EQ(PlayReminder::minutes(), 0);
    EXPECT_FALSE(defaults()->hasKey(PlayReminder::kKey));
    play(600);
    EXPECT_FALSE(PlayReminder::due()) << "off by default";

    session().start();
    PlayReminder::setMinutes(30);
    EXPECT_EQ(defaults()->getIntegerForKey(PlayReminder::kKey, 0), 30);
    play(29.9);
    EXPECT_FALSE(PlayReminder::due());
    session().enterBackground();
    play(20);
    EXPECT_FALSE(PlayReminder::due()) << "time away does not bring it forward";
    session().enterForeground();
    play(0.1);
    EXPECT_TRUE(PlayReminder::due()) << "due at 30 minutes of play";
    // The reminder is shown at 33 minutes instead of 30, so the next is due at 63, not 60.
    play(3);  // the machine was busy
    PlayReminder::shown();
    EXPECT_FALSE(PlayReminder::due());
    play(29.9);
    EXPECT_FALSE(PlayReminder::due()) << "the next counts from when it was shown";
    play(0.1);
    EXPECT_TRUE(PlayReminder::due());

    PlayReminder::setMinutes(60);
    play(59.9);
    EXPECT_FALSE(PlayReminder::due()) << "a new setting counts from when it was set";
    play(0.1);
    EXPECT_TRUE(PlayReminder::due());
    PlayReminder::setMinutes(45);
    EXPECT_EQ(PlayReminder::minutes(), 0) << "only 30 and 60 are choices";
    // Written past setMinutes, so minutes() itself has to read a stored value other than 30 or 60
    // as off.
    defaults()->setIntegerForKey(PlayReminder::kKey, 7);
    EXPECT_EQ(PlayReminder::minutes(), 0);
    EXPECT_EQ(PlayReminder::nextChoice(0), 30);
    EXPECT_EQ(PlayReminder::nextChoice(30), 60);
    EXPECT_EQ(PlayReminder::nextChoice(60), 0);
}

TEST_F(PlaySessionTest, CoinsWonOrLostAreThePlayEntriesOfTheLedgerSinceTheStart) {
    dc->addChips(777, "gift");  // before the session
    session().start();
    PendingSpin spin;
    spin.machine = 1;
    spin.betPerLine = 10;
    spin.lines = 50;
    spin.spinType = 1;
    spin.window = "w";
    // A spin costs 10 * 50 = 500 chips, so the three cost 1,500 and pay 0 + 1,200 + 300 = 1,500.
    for (int64_t payout : {0, 1200, 300}) {
        spin.payout = payout;
        ASSERT_TRUE(dc->chargeSpin(spin));
        ASSERT_TRUE(dc->settleSpin());
    }
    dc->addChips(140000, "purchase");  // bought, not won
    dc->addChips(2500, "doubleup");
    dc->subGems(2, true, "booster");
    int64_t sum = 0;
    // Skipping purchases is enough here: the gift lies before firstSeq(), and the booster entry
    // moves gems but no chips.
    for (const LedgerEntry& entry : Ledger::since(session().firstSeq())) {
        if (entry.reason != "purchase") sum += entry.chips;
    }
    EXPECT_EQ(sum, -1500 + 1500 + 2500);
    EXPECT_EQ(session().coinsWonOrLost(), sum);
}

}  // namespace
