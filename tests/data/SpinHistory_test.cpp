/*
 * Tests the history of settled spins, its text codes and the way it stays in step with the ledger.
 * A settle writes one history row, which points by sequence number at the ledger entries of the
 * charge and the pay, in the same transaction as the pay itself. The tests break that transaction
 * with SQL triggers and by killing a forked process, then check that row and pay are both there or
 * both missing. Others cover the limit of 100 rows, recovered spins, the record report, and the
 * reading of damaged text.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "LedgerCheck.h"
#include "data/DataCenter.h"
#include "data/HistoryCodes.h"
#include "data/Ledger.h"
#include "data/RecordReport.h"
#include "data/SpinHistory.h"
#include "data/SpinRecords.h"
#include "korvel/window.h"
#include "stage/storage/KillAtWrite.h"

namespace {

// A window as the engine describes it: columns of codes, top cell first; -1 a missing cell.
std::string describe(const std::vector<std::vector<int>>& columns) {
    korvel::window window;
    for (const std::vector<int>& column : columns) {
        korvel::reel reel;
        for (int code : column) reel.codes.push_back({1, code});
        window.reels.push_back(reel);
    }
    return window.get_desc();
}

// Five columns of four cells. The codes from 10 to 14 are there because they need letters in the
// stored text, and the repeated ones show that cells are kept by place.
const std::vector<std::vector<int>> kWindow{
    {1, 2, 3, 4}, {1, 5, 6, 7}, {1, 8, 8, 9}, {10, 11, 12, 13}, {14, 2, 2, 3}};

class SpinHistoryTest : public datatest::DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        storedPlayer("100000", "50", "20");
    }
    // The stake is 20 x 50 = 1,000 chips. The two paid lines add up to the payout, so 900 is split
    // into 800 and 100. Use a payout of 0 or at least 100: anything between would give the first
    // line a negative pay, which the pending record does not accept.
    static PendingSpin spin(int64_t payout, int booster = 0, int type = 1) {
        PendingSpin s;
        s.machine = 3;
        s.betPerLine = 20;
        s.lines = 50;
        s.booster = booster;
        s.spinType = type;
        s.payout = payout;
        s.window = describe(kWindow);
        s.rules = {11, 12};
        if (payout > 0) s.paidLines = {{0, 3, payout - 100, 0xff8040}, {17, 4, 100, 0x40c0ff}};
        return s;
    }
    // A refused charge stops here, so the settle cannot pick up some other pending spin and hide
    // it.
    static bool settled(DataCenter* dc, const PendingSpin& s) {
        return dc->chargeSpin(s) && dc->settleSpin();
    }
    // An unknown sequence number gives an empty entry, so the caller's check of the reason fails
    // instead of the lookup.
    static LedgerEntry entry(int64_t seq) {
        for (const LedgerEntry& e : datatest::wholeLedger())
            if (e.seq == seq) return e;
        return {};
    }
    // A statement of the test's own on the open store.
    static void run(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(stage::localStorageHandle(), sql, nullptr, nullptr, &error), SQLITE_OK)
            << error;
    }
};

// Rows come back in the reverse order of the loop: free, level-up, boosted. A free spin with no
// win still has two entries, a charge of 0 and a pay of 0, so entries[0] and entries[1] can be
// read for any of the three.
TEST_F(SpinHistoryTest, EachSettledSpinIsOneRowWithTheAmountsAndEntriesOfTheLedger) {
    auto dc = start();
    PendingSpin boosted = spin(900, 3);
    PendingSpin levelUp = spin(400);
    levelUp.levelupReward = 2500;
    PendingSpin free = spin(0, 0, 3);
    for (const PendingSpin& s : {boosted, levelUp, free}) ASSERT_TRUE(settled(dc.get(), s));

    const std::vector<HistorySpin> rows = SpinHistory::latest();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].spinType, 3) << "newest first";
    EXPECT_EQ(rows[2].booster, 3);
    const int64_t wins[] = {0, 400, 2700};   // newest first; the boosted one paid 900 x 3
    const size_t entryCounts[] = {2, 3, 2};  // charge and win; with a level-up its reward too
    for (size_t i = 0; i < rows.size(); ++i) {
        const HistorySpin& row = rows[i];
        EXPECT_EQ(row.machine, 3);
        EXPECT_EQ(row.betPerLine, 20);
        EXPECT_EQ(row.lines, 50);
        EXPECT_EQ(row.window, kWindow);
        EXPECT_EQ(row.features, (std::vector<int>{11, 12}));
        EXPECT_FALSE(row.recovered);
        // The row holds the win after the booster but without the level-up reward, which has a
        // ledger entry of its own: 400 here, not 2,900.
        EXPECT_EQ(row.win, wins[i]);
        ASSERT_EQ(row.entries.size(), entryCounts[i]) << i;
        const LedgerEntry charge = entry(row.entries[0]);
        const LedgerEntry pay = entry(row.entries[1]);
        EXPECT_EQ(charge.reason, "spin");
        EXPECT_EQ(-charge.chips, row.spinType == 3 ? 0 : row.betPerLine * row.lines) << i;
        EXPECT_EQ(pay.reason, "win");
        EXPECT_EQ(pay.chips, row.win) << i;
        // Row and pay carry the same time, that of the settle rather than of the charge.
        EXPECT_EQ(row.at, pay.at);
    }
    EXPECT_EQ(entry(rows[1].entries[2]).reason, "levelup");
    EXPECT_EQ(entry(rows[1].entries[2]).chips, 2500);
    // Paid lines keep their amounts from before the booster: 800 + 100 = 900, while the row's win
    // is 2,700.
    EXPECT_EQ(rows[2].paidLines, boosted.paidLines);
    EXPECT_TRUE(rows[0].paidLines.empty());
}

// The settle's row and its pay are one write: a write of either failing inside the settle's
// transaction leaves neither, and the spin stays to be paid.
TEST_F(SpinHistoryTest, AWriteFailingInsideTheSettleLeavesNeitherThePayNorTheRow) {
    // The first trigger fails the history row, the second the ledger's pay, so the rollback is
    // tested whichever of the two is written first. They are TEMP, so they belong to this
    // connection and are not stored in the file.
    const char* const triggers[] = {
        "CREATE TEMP TRIGGER fail BEFORE INSERT ON spin_history BEGIN SELECT RAISE(ABORT, 'killed'); END;",
        "CREATE TEMP TRIGGER fail BEFORE INSERT ON ledger WHEN NEW.reason = 'win'"
        " BEGIN SELECT RAISE(ABORT, 'killed'); END;",
    };
    for (const char* trigger : triggers) {
        auto dc = start();
        // Read again in each round because the store is shared: the first round leaves 100,000 -
        // 1,000 + 600 = 99,600 chips.
        const int64_t chipsBefore = dc->getChips();
        ASSERT_TRUE(dc->chargeSpin(spin(600)));
        const size_t entriesAfterCharge = datatest::wholeLedger().size();
        run(trigger);
        EXPECT_FALSE(dc->settleSpin()) << trigger;
        EXPECT_TRUE(SpinHistory::latest().empty()) << trigger;
        EXPECT_EQ(datatest::wholeLedger().size(), entriesAfterCharge) << trigger;
        // The spin must stay pending both in memory and in the store. Memory is what the retry
        // below pays from, and the store is what a restart would pay from.
        EXPECT_NE(dc->pendingSpin(), nullptr);
        EXPECT_TRUE(Ledger::state("pending_spin").has_value());
        EXPECT_EQ(dc->getChips(), chipsBefore - 1000);

        run("DROP TRIGGER fail;");
        ASSERT_TRUE(dc->settleSpin());
        EXPECT_EQ(SpinHistory::latest().size(), 1u);
        EXPECT_EQ(dc->getChips(), chipsBefore - 1000 + 600);
        EXPECT_EQ(
            datatest::ledgerProblem(datatest::wholeLedger(), dc->getChips(), dc->getGems(), dc->getXp()), "");
        // Empties the history so that the next round can again expect no rows after its failed
        // settle. The ledger is left alone, which is why its size is taken after each charge.
        run("DELETE FROM spin_history;");
    }
}

// Rows and pays are what the file holds right after the kill, before the next start has recovered
// anything.
struct KillCase {
    const char* folder;
    bool armedBeforeTheCharge;  // else armed between the charge and the settle
    long writes;                // the process ends right after this many more durable writes
    size_t rows;
    int pays;
};

// The game killed at the settle's writes (the store's kill-at-write switch): right after the charge,
// right after the settle's commit, one write later. The file holds the row and the pay together or
// neither, and the next start leaves exactly one of each.
TEST_F(SpinHistoryTest, AGameKilledAtTheSettleLeavesBothOrNeither) {
    if (!stage::KillAtWrite::compiledIn()) GTEST_SKIP() << "a build without the kill switch";
    // With one write armed before the charge, the charge itself is the last thing stored. Armed
    // after it, one write ends at the settle's commit, and two let the settle through and end at
    // the addXp that follows.
    const KillCase cases[] = {
        {"after-charge", true, 1, 0, 0}, {"after-settle", false, 1, 1, 1}, {"one-later", false, 2, 1, 1}};
    for (const KillCase& c : cases) {
        // Closed before the fork because an SQLite connection must not be carried into a child
        // process. Parent and child each open the store for themselves.
        stage::localStorageFree();
        stage::FileUtils::getInstance().setWritablePath(dir.path(c.folder));
        pid_t game = fork();
        if (game == 0) {
            stage::Log::setStderrEnabled(false);
            Dispather::setTransport(nullptr);
            store()->open();
            storedPlayer("100000", "50", "20");
            DataCenter dc;
            dc._read();
            if (c.armedBeforeTheCharge) stage::KillAtWrite::arm(c.writes);
            // The child leaves through _exit so that it does not run the parent's exit handlers or
            // go on with the test. Codes 3 and 4 mean the kill did not happen, and the parent
            // tells them from a signal.
            if (!dc.chargeSpin(spin(600))) _exit(3);
            if (!c.armedBeforeTheCharge) stage::KillAtWrite::arm(c.writes);
            dc.settleSpin();
            // Supplies the second durable write for the last case. It touches experience only, so
            // the chips expected below are the same in all three.
            dc.addXp(1, false);
            _exit(4);
        }
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.folder << " ended with " << status;

        Json::Value report;
        // The report is built before the store is opened and loaded again, as that load would pay
        // the pending spin and change what is being checked.
        ASSERT_TRUE(RecordReport::build(dir.path(c.folder), &report)) << c.folder;
        int pays = 0;
        for (const Json::Value& entry : report["ledger"]) pays += entry["reason"] == "win";
        EXPECT_EQ(report["history"].size(), c.rows) << c.folder;
        EXPECT_EQ(pays, c.pays) << c.folder;
        EXPECT_EQ(report["pending_spin"].isNull(), c.rows == 1) << c.folder;

        store()->open();
        auto next = start();
        const std::vector<HistorySpin> rows = SpinHistory::latest();
        ASSERT_EQ(rows.size(), 1u) << c.folder;
        // With no row at the kill, the next start paid the spin and marked it recovered. With a
        // row, the spin was already settled and must not be touched again.
        EXPECT_EQ(rows[0].recovered, c.rows == 0) << c.folder;
        EXPECT_EQ(next->getChips(), 100000 - 1000 + 600) << c.folder;
        EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), next->getChips(), next->getGems(),
                                          next->getXp()),
                  "");
    }
}

// The bets run from 10 to 114, so the latest hundred are 114 down to 15 and the five oldest are
// gone. With one line the 105 stakes come to 6,510 chips, well within the player's 100,000.
TEST_F(SpinHistoryTest, KeepsTheLatestHundred) {
    auto dc = start();
    for (int i = 0; i < 105; ++i) {
        PendingSpin s = spin(0);
        s.betPerLine = 10 + i;  // tells the spins apart
        s.lines = 1;
        ASSERT_TRUE(settled(dc.get(), s)) << i;
    }
    const std::vector<HistorySpin> rows = SpinHistory::latest();
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front().betPerLine, 114);
    EXPECT_EQ(rows.back().betPerLine, 15);
    EXPECT_EQ(SpinHistory::latest(3).size(), 3u);
}

// The first spin is settled in the normal way and must stay unmarked beside the recovered one. The
// recovered win is 700 x 2 = 1,400, and its second entry has the reason "recovery" in place of
// "win".
TEST_F(SpinHistoryTest, ASpinPaidAtTheNextStartIsMarkedRecovered) {
    {
        auto dc = start();
        ASSERT_TRUE(settled(dc.get(), spin(300)));
        ASSERT_TRUE(dc->chargeSpin(spin(700, 2)));
    }  // the run ends before the reels stop
    reopenStore();
    auto next = start();
    const std::vector<HistorySpin> rows = SpinHistory::latest();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].recovered);
    EXPECT_FALSE(rows[1].recovered);
    EXPECT_EQ(rows[0].win, 1400);
    ASSERT_EQ(rows[0].entries.size(), 2u);
    EXPECT_EQ(entry(rows[0].entries[0]).reason, "spin");
    EXPECT_EQ(entry(rows[0].entries[1]).reason, "recovery");
    EXPECT_EQ(entry(rows[0].entries[1]).chips, 1400);
    EXPECT_EQ(rows[0].paidLines, spin(700).paidLines) << "the lines came with the pending record";
}

TEST_F(SpinHistoryTest, TheRecordReportListsTheHistory) {
    auto dc = start();
    ASSERT_TRUE(settled(dc.get(), spin(500, 2)));
    // Closes the store first, so the report works from the folder alone, as it would without a
    // running game.
    stage::localStorageFree();
    Json::Value report;
    ASSERT_TRUE(RecordReport::build(dir.root().string(), &report));
    ASSERT_EQ(report["history"].size(), 1u);
    const Json::Value& row = report["history"][0];
    EXPECT_EQ(row["win"].asInt64(), 1000);
    EXPECT_EQ(row["bet_per_line"].asInt64(), 20);
    // The column comes first, then the cell: the fourth column is 10, 11, 12, 13 and its third
    // cell is 12.
    EXPECT_EQ(row["window"][3][2].asInt(), 12);
    EXPECT_EQ(row["paid_lines"][1]["line"].asInt(), 17);
    EXPECT_EQ(row["paid_lines"][1]["color"].asUInt(), 0x40c0ffu);
    EXPECT_EQ(row["entries"].size(), 2u);
    EXPECT_FALSE(row["recovered"].asBool());
}

// The functions of one name are overloads, one writing text and one reading it, so a nested call
// is a round trip.
TEST(HistoryCodes, WindowsAndLinesReadBackAsWritten) {
    const std::vector<std::vector<int>> windows[] = {
        kWindow,
        {{8, 8, 9, 9}, {8, 8, 8, 8}},     // tall symbols: one code per cell they cover
        {{1, 2, -1, -1}, {35, 0, 3, 4}},  // a short column
        {},
    };
    for (const auto& window : windows) {
        EXPECT_EQ(HistoryCodes::windowFromDesc(describe(window)), window);
        EXPECT_EQ(HistoryCodes::window(HistoryCodes::window(window)), window);
    }
    // One character a cell, with letters from 10 on, and a dot between columns. This is the stored
    // form, so changing it would leave existing rows unreadable.
    EXPECT_EQ(HistoryCodes::window(kWindow), "1234.1567.1889.abcd.e223");
    const std::vector<PaidLine> lines{{0, 5, 4500000000, 0xffffff}, {49, 3, 0, 0x000001}};
    // The colour is padded to six hex digits, and the pay of 4,500,000,000 needs more than 32
    // bits.
    EXPECT_EQ(HistoryCodes::lines(lines), "0:5:4500000000:ffffff,49:3:0:000001");
    EXPECT_EQ(HistoryCodes::lines(HistoryCodes::lines(lines)), lines);
    EXPECT_EQ(HistoryCodes::numbers(HistoryCodes::numbers(std::vector<int64_t>{7, 8, 1234567890123})),
              (std::vector<int64_t>{7, 8, 1234567890123}));
}

// Reading is all or nothing: one bad part empties the whole result. For lines these are a missing
// field, a colour that is short or not hex, a non-number, a trailing comma and a negative pay.
// Windows refuse capitals and spaces; numbers refuse gaps, letters and a value too large for 64
// bits.
TEST(HistoryCodes, TextThatDoesNotReadWholeReadsAsNothing) {
    for (const char* bad :
         {"12:3:40", "1:2:3:ffff", "1:2:3:gggggg", "a:2:3:ffffff", "1:2:3:ffffff,", "1:2:-3:ff00ff"})
        EXPECT_TRUE(HistoryCodes::lines(bad).empty()) << bad;
    for (const char* bad : {"12A4.1234", "12 4"}) EXPECT_TRUE(HistoryCodes::window(bad).empty()) << bad;
    for (const char* bad : {"1,,2", "1,x", "12345678901234567890"})
        EXPECT_TRUE(HistoryCodes::numbers(bad).empty()) << bad;
    EXPECT_TRUE(HistoryCodes::windowFromDesc("window,\nrow 0:1,2,\nrow 1:3,\n").empty()) << "ragged rows";
}

// A missing list is accepted and reads as no lines, but a list with a bad line rejects the whole
// record. The two cases must stay apart in the reader.
TEST(SpinRecordsLines, ThePendingRecordKeepsItsPaidLinesAndReadsOneWithout) {
    PendingSpin spin;
    spin.machine = 2;
    spin.window = "w";
    spin.paidLines = {{4, 3, 250, 0x123456}};
    Json::Value json = SpinRecords::toJson(spin);
    ASSERT_TRUE(SpinRecords::pendingSpin(json).has_value());
    EXPECT_EQ(SpinRecords::pendingSpin(json)->paidLines, spin.paidLines);
    json.removeMember("paidLines");
    ASSERT_TRUE(SpinRecords::pendingSpin(json).has_value()) << "an earlier version's record";
    EXPECT_TRUE(SpinRecords::pendingSpin(json)->paidLines.empty());
    json["paidLines"] = datatest::parse("[[4, 3, -250, 1]]");
    EXPECT_FALSE(SpinRecords::pendingSpin(json).has_value()) << "a negative pay is no record";
}

}  // namespace
