/*
 * Builds the report of a game folder whose store no process has open and checks that it shows the
 * balances, the unpaid spin and the ledger while leaving the folder as it was. The main case forks
 * a child that charges a spin and dies by SIGKILL, then compares the log's bytes and the number of
 * files before and after the report. Only afterwards does the test start a DataCenter on the same
 * store, which pays the spin. The other cases cover the ledger's length limit and folders that
 * give no report.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "DataFixture.h"
#include "data/DataCenter.h"
#include "data/RecordReport.h"

namespace fs = std::filesystem;

namespace {

class RecordReportTest : public datatest::DataFixture {
  protected:
    // A game that charged a spin and was killed before it paid: the log beside the file holds it all.
    void killedDuringASpin() {
        // Closes the store before the fork, because an SQLite connection must not be carried into
        // a child process. The child opens its own.
        stage::localStorageFree();
        pid_t game = fork();
        if (game == 0) {
            stage::Log::setStderrEnabled(false);
            Dispather::setTransport(nullptr);
            store()->open();
            store()->setIntegerForKey("transfers", 2);
            store()->setStringsForKeys({{"chips", "5000"}, {"exp", "350"}, {"time", "0"}, {"gems", "9"}});
            DataCenter dc;
            dc._read();
            dc.addChips(150, "video");
            PendingSpin spin;
            spin.machine = 4;
            spin.betPerLine = 20;
            spin.lines = 50;
            spin.booster = 2;
            spin.spinType = 1;
            spin.payout = 600;
            spin.window = "1,2;3,4";
            spin.rules = {2};
            dc.chargeSpin(spin);
            // SIGKILL runs no destructors or exit handlers, so the store is not closed. A normal
            // close of the last connection would fold the log into the main file and delete it.
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    std::uintmax_t size(const std::string& name) {
        std::error_code ec;
        return fs::file_size(dir.path(name), ec);
    }
};

TEST_F(RecordReportTest, ReportsTheRecordThePendingSpinAndTheLedgerWithoutTouchingThem) {
    killedDuringASpin();
    ASSERT_GT(size("game.db-wal"), 0u);
    const std::string walBefore = datatest::readFile(dir.path("game.db-wal"));
    // Counting the entries catches a side file made or removed by the report, which comparing the
    // log's bytes would miss.
    const auto filesBefore = std::distance(fs::directory_iterator(dir.root()), fs::directory_iterator());

    Json::Value report;
    ASSERT_TRUE(RecordReport::build(dir.root().string(), &report));
    // The stake is 20 a line on 50 lines, so 1000 chips: 5000 + 150 - 1000 = 4150. The booster of
    // 2 takes 2 of the 9 gems, and the charge adds the line bet to the experience: 350 + 20 = 370.
    EXPECT_EQ(report["chips"].asInt64(), 5000 + 150 - 1000);
    EXPECT_EQ(report["gems"].asInt64(), 7);
    EXPECT_EQ(report["exp"].asInt64(), 370);
    EXPECT_EQ(report["level"].asInt(), 2);
    EXPECT_EQ(report["pending_spin"]["payout"].asInt64(), 600);
    EXPECT_EQ(report["pending_spin"]["window"], "1,2;3,4");
    EXPECT_EQ(report["pending_spin"]["rules"], datatest::parse("[2]"));
    const Json::Value& ledger = report["ledger"];
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0]["reason"], "video");
    EXPECT_EQ(ledger[1]["reason"], "spin");
    EXPECT_EQ(ledger[1]["chips"].asInt64(), -1000);
    EXPECT_EQ(ledger[1]["chips_after"].asInt64(), 4150);
    EXPECT_EQ(ledger[1]["ref"], "machine 4 window 1,2;3,4");
    for (const char* member : {"seq", "at", "gems", "exp", "gems_after", "exp_after"}) {
        EXPECT_TRUE(ledger[1].isMember(member)) << member;
    }

    // Nothing recovered, moved or sent.
    EXPECT_EQ(datatest::readFile(dir.path("game.db-wal")), walBefore);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.root()), fs::directory_iterator()), filesBefore);
    EXPECT_EQ(host->sent().size(), 0u);
    store()->open();
    DataCenter dc;
    dc._read();
    // The payout of 600 times the booster of 2 gives 1200. The payment is still due only because
    // the report left the pending spin in the store.
    EXPECT_TRUE(dir.log().contains("recovered unfinished spin: paid 1200")) << "the next start still pays it";
}

TEST_F(RecordReportTest, LatestHundredEntriesOldestFirst) {
    store()->setIntegerForKey("transfers", 2);
    DataCenter dc;
    dc._read();
    for (int i = 0; i < 120; ++i) dc.addXp(1, false);
    stage::localStorageFree();
    Json::Value report;
    ASSERT_TRUE(RecordReport::build(dir.root().string(), &report));
    ASSERT_EQ(report["ledger"].size(), 100u);
    // The 120 additions follow one earlier entry, so they run from 2 to 121. The latest hundred
    // are then 22 to 121, and the last one holds the full 120 experience.
    EXPECT_EQ(report["ledger"][0]["seq"].asInt64(), 22);
    EXPECT_EQ(report["ledger"][99]["exp_after"].asInt64(), 120);
    EXPECT_TRUE(report["pending_spin"].isNull());
}

TEST_F(RecordReportTest, FolderWithoutAReadableStoreReportsNothingAndKeepsItsFiles) {
    stage::localStorageFree();
    Json::Value report;
    EXPECT_FALSE(RecordReport::build(dir.path("nowhere"), &report));
    EXPECT_FALSE(fs::exists(dir.path("nowhere"))) << "nothing is made";
    fs::remove(dir.path("game.db"));
    EXPECT_FALSE(RecordReport::build(dir.root().string(), &report)) << "no store";
    EXPECT_FALSE(fs::exists(dir.path("game.db")));
    // Bytes that are no database. The game's own opening sets such a file aside, so the report
    // must not go through that path.
    const std::string damaged(4096, '\x7f');
    datatest::writeFile(dir.path("game.db"), damaged);
    EXPECT_FALSE(RecordReport::build(dir.root().string(), &report));
    EXPECT_EQ(datatest::readFile(dir.path("game.db")), damaged) << "not moved aside";
    EXPECT_EQ(RecordReport::print(dir.root().string(), stdout), 1);
}

}  // namespace
