/*
 * Tests how DataCenter carries a spin from its charge to its pay, and how it keeps a free-spin
 * series and a bonus from one run to the next. chargeSpin takes the stake and stores a pending
 * record; settleSpin pays from that record and removes it, and a record left by an earlier run is
 * paid at the next load as a recovery. The tests hold balances, ledger entries and cloud saves
 * against each other after these steps. A restart is played by reopenStore followed by start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataFixture.h"
#include "LedgerCheck.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "data/SpinRecords.h"

namespace {

// The tests start from stored balances, so expected numbers are offsets from 100,000 chips, 20
// gems and 50 experience.
class SettledSpinTest : public datatest::DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        returningPlayer();
    }
    // 100,000 chips, 20 gems, 50 experience, in a store of its own under the test's folder.
    void returningPlayer(const std::string& folder = "") {
        // The old store is closed before the writable path moves, and the new one is opened before
        // storedPlayer fills it. With no folder given, the player goes into the store that is
        // already open.
        if (!folder.empty()) {
            stage::localStorageFree();
            stage::FileUtils::getInstance().setWritablePath(dir.path(folder));
            store()->open();
        }
        storedPlayer("100000", "50", "20");
    }
    // The stake is 100 x 50 = 5,000 chips, so a charged spin leaves 95,000 of the 100,000. The
    // experience bonus of 600 is due at the pay: 50 at the start, 150 after the charge, 750 after
    // the pay.
    static PendingSpin spin(int64_t payout, int booster = 0, int type = 1) {
        PendingSpin s;
        s.machine = 2;
        s.betPerLine = 100;
        s.lines = 50;
        s.booster = booster;
        s.spinType = type;
        s.payout = payout;
        s.window = "1,2,3,4;5,6,7,8;1,2,3,4;5,6,7,8;9,9,9,9";
        s.rules = {1, 3};
        s.expBonus = 600;
        s.freeSpinsLeft = 10;
        return s;
    }
    size_t cloudSaves() { return host->count("saveGameData"); }
    // Counts over the whole ledger, entries of earlier runs included, which is how a second
    // recovery of the same spin would show up.
    int count(const char* reason) {
        int n = 0;
        for (const LedgerEntry& entry : datatest::wholeLedger()) n += entry.reason == reason;
        return n;
    }
};

// Balances expected after the charge and again after the pay. Gems have one column because the pay
// must leave them as the charge did.
struct SpinCase {
    const char* what;
    PendingSpin spin;
    int64_t chipsAtCharge, gemsAtCharge, expAtCharge;
    int64_t chipsAtPay, expAtPay;
};

// The pay multiplies the win by the booster: 2,000 x 3 = 6,000 on top of 95,000 gives 101,000. A
// free spin ignores its booster, so 2,000 is paid as it stands and no gems go. A level-up reward
// is added to the win, here 0 + 7,000.
TEST_F(SettledSpinTest, ChargeTakesTheStakeAndThePayComesFromThePendingRecord) {
    PendingSpin levelUp = spin(0);
    levelUp.levelupReward = 7000;
    const SpinCase cases[] = {
        {"a win", spin(2000), 95000, 20, 150, 97000, 750},
        {"a win with booster x3", spin(2000, 3), 95000, 17, 150, 101000, 750},
        {"no win still pays the experience", spin(0, 2), 95000, 18, 150, 95000, 750},
        {"a free spin charges no chips and no gems", spin(2000, 5, 3), 100000, 20, 150, 102000, 750},
        {"a level-up reward", levelUp, 95000, 20, 150, 102000, 750},
    };
    for (const SpinCase& c : cases) {
        // A folder for each case keeps the balances and the ledger of one case out of the next.
        returningPlayer(c.what);
        auto dc = start();
        // Forgets the requests made by the load, so that the counts below belong to the charge and
        // the pay.
        host->clear();
        ASSERT_TRUE(dc->chargeSpin(c.spin)) << c.what;
        EXPECT_EQ(dc->getChips(), c.chipsAtCharge) << c.what;
        EXPECT_EQ(dc->getGems(), c.gemsAtCharge) << c.what;
        EXPECT_EQ(dc->getXp(), c.expAtCharge) << c.what;
        ASSERT_NE(dc->pendingSpin(), nullptr);
        EXPECT_EQ(dc->pendingSpin()->window, c.spin.window);
        EXPECT_EQ(cloudSaves(), 0u) << "the charge pushes nothing: " << c.what;

        ASSERT_TRUE(dc->settleSpin()) << c.what;
        EXPECT_EQ(dc->getChips(), c.chipsAtPay) << c.what;
        EXPECT_EQ(dc->getGems(), c.gemsAtCharge) << c.what;
        EXPECT_EQ(dc->getXp(), c.expAtPay) << c.what;
        EXPECT_EQ(dc->pendingSpin(), nullptr);
        EXPECT_EQ(cloudSaves(), 1u) << "the pay pushes once: " << c.what;
        EXPECT_EQ(
            datatest::ledgerProblem(datatest::wholeLedger(), dc->getChips(), dc->getGems(), dc->getXp()), "");
        // The first settle used the pending record up, so a second call has nothing to pay and
        // must say so.
        EXPECT_FALSE(dc->settleSpin()) << "paid once: " << c.what;
    }
}

// Three separate reasons to refuse: 500,000 chips against 100,000, a booster of 10 gems against
// the 5 left, and a negative payout. A refusal must leave no pending record either, or the next
// load would pay a spin that was not charged.
TEST_F(SettledSpinTest, ChargeRefusedChangesNothing) {
    auto dc = start();
    PendingSpin tooDear = spin(0);
    tooDear.betPerLine = 10000;  // 500,000 a spin
    PendingSpin noGems = spin(0, 10);
    dc->subGems(15, false);
    PendingSpin negative = spin(-5);
    for (const PendingSpin& refused : {tooDear, noGems, negative}) {
        EXPECT_FALSE(dc->chargeSpin(refused));
        EXPECT_EQ(dc->pendingSpin(), nullptr);
    }
    EXPECT_EQ(dc->getChips(), 100000);
    EXPECT_EQ(dc->getGems(), 5);
    EXPECT_FALSE(Ledger::state("pending_spin").has_value());

    // A second charge would replace the record of the first and lose its pay, so it is refused
    // while one is pending. The chips show a single stake taken.
    ASSERT_TRUE(dc->chargeSpin(spin(10)));
    EXPECT_FALSE(dc->chargeSpin(spin(20))) << "one spin at a time: the first one is not paid yet";
    EXPECT_EQ(dc->getChips(), 95000);
}

// The recovery pays what settleSpin would have paid: 1,500 x 2 = 3,000 for the win and 3,000 for
// the level-up, so 95,000 becomes 101,000. The experience bonus is paid too.
TEST_F(SettledSpinTest, SpinLeftPendingIsPaidAtTheNextLoadAndNeverTwice) {
    {
        auto dc = start();
        PendingSpin win = spin(1500, 2);
        win.levelupReward = 3000;
        ASSERT_TRUE(dc->chargeSpin(win));
    }  // the process ends before the reels stop
    reopenStore();
    host->clear();
    auto next = start();
    EXPECT_EQ(next->getChips(), 95000 + 3000 + 3000);
    EXPECT_EQ(next->getXp(), 750);
    EXPECT_EQ(next->pendingSpin(), nullptr);
    EXPECT_TRUE(dir.log().contains("recovered unfinished spin: paid 6000"));
    EXPECT_EQ(count("recovery"), 1);
    EXPECT_EQ(
        datatest::ledgerProblem(datatest::wholeLedger(), next->getChips(), next->getGems(), next->getXp()),
        "");
    // The recovery's ledger entry names the machine and the window, which ties the late pay to its
    // spin.
    EXPECT_EQ(datatest::wholeLedger().back().ref, "machine 2 window 1,2,3,4;5,6,7,8;1,2,3,4;5,6,7,8;9,9,9,9");

    // The recovery has to remove the record in the store as well as in memory; otherwise this
    // second restart would pay another 6,000.
    reopenStore();
    auto third = start();
    EXPECT_EQ(third->getChips(), 101000);
    EXPECT_EQ(count("recovery"), 1);
}

TEST_F(SettledSpinTest, SpinOfThisRunIsNotRecoveredByALaterLoad) {
    auto dc = start();
    ASSERT_TRUE(dc->chargeSpin(spin(400)));
    // A sign-in reconciliation loads the record again while the reels still turn.
    dc->readEx(datatest::parse(R"({"chips":"95000","exp":"150","gems":"20","nbss":"0"})"));
    // A pending record made by this run still has its settle to come. Paying it during the reload
    // would pay it twice, or leave settleSpin with nothing to do; 95,000 + 400 is paid once.
    EXPECT_EQ(count("recovery"), 0);
    ASSERT_TRUE(dc->settleSpin());
    EXPECT_EQ(dc->getChips(), 95400);
}

TEST_F(SettledSpinTest, FreeSpinSeriesAndPendingBonusAreKeptUntilCleared) {
    auto dc = start();
    EXPECT_FALSE(dc->freeSpinSeries().has_value());
    EXPECT_FALSE(dc->pendingBonus().has_value());
    // In order: machine, spins left, total won, bet per line, lines. The values all differ, so two
    // fields swapped on the way through the store would be noticed.
    dc->saveFreeSpinSeries({3, 7, 12500, 250, 40});
    PendingBonus bonus;
    bonus.machine = 5;
    bonus.betPerLine = 300;
    bonus.symbols = {11, 11, 11};
    dc->savePendingBonus(bonus);

    reopenStore();
    auto next = start();
    ASSERT_TRUE(next->freeSpinSeries().has_value());
    EXPECT_EQ(next->freeSpinSeries()->machine, 3);
    EXPECT_EQ(next->freeSpinSeries()->left, 7);
    EXPECT_EQ(next->freeSpinSeries()->total, 12500);
    EXPECT_EQ(next->freeSpinSeries()->betPerLine, 250);
    EXPECT_EQ(next->freeSpinSeries()->lines, 40);
    ASSERT_TRUE(next->pendingBonus().has_value());
    EXPECT_EQ(next->pendingBonus()->betPerLine, 300);
    EXPECT_EQ(next->pendingBonus()->symbols, (std::vector<int>{11, 11, 11}));

    next->clearFreeSpinSeries();
    next->clearPendingBonus();
    // Clearing must reach the store, not just the object in memory, so the check goes through
    // another reopening.
    reopenStore();
    EXPECT_FALSE(start()->freeSpinSeries().has_value());
    EXPECT_FALSE(start()->pendingBonus().has_value());
}

// The prize and the updated bonus go in together. Apart, a crash between them could pay a box that
// still looks unopened, or mark a box whose prize was not paid.
TEST_F(SettledSpinTest, ABonusPickIsPaidWithItsPlaceInThePendingBonusInOneWrite) {
    auto dc = start();
    PendingBonus bonus;
    bonus.machine = 5;
    bonus.betPerLine = 300;
    bonus.symbols = {11, 11, 11};
    dc->savePendingBonus(bonus);
    bonus.picks = {{4, 9000}};
    ASSERT_EQ(dc->payBonusPick(9000, bonus), ChangeStatus::Applied);

    // What a start after a crash right after the pick finds.
    reopenStore();
    auto next = start();
    EXPECT_EQ(next->getChips(), 109000);
    ASSERT_TRUE(next->pendingBonus().has_value());
    ASSERT_EQ(next->pendingBonus()->picks.size(), 1u);
    EXPECT_EQ(next->pendingBonus()->picks[0].box, 4);
    EXPECT_EQ(next->pendingBonus()->picks[0].prize, 9000);
    EXPECT_EQ(next->pendingBonus()->symbols, bonus.symbols);

    // The last pick uses the bonus up in its own write.
    ASSERT_EQ(next->payBonusPick(6000, std::nullopt), ChangeStatus::Applied);
    reopenStore();
    auto after = start();
    EXPECT_EQ(after->getChips(), 115000);
    EXPECT_FALSE(after->pendingBonus().has_value());
    EXPECT_EQ(count("bonus"), 2);
    EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), 115000, 20, 50), "");
}

TEST_F(SettledSpinTest, ABonusPickIsRefusedWithoutTheRecordOrWithABadPrize) {
    PendingBonus bonus;
    bonus.machine = 1;
    bonus.betPerLine = 10;
    auto dc = start();
    dc->savePendingBonus(bonus);
    PendingBonus picked = bonus;
    picked.picks = {{0, 500}};
    EXPECT_EQ(dc->payBonusPick(-1, picked), ChangeStatus::Invalid);
    // This DataCenter has not loaded a record, so it has no balance to pay onto. That gives
    // Failed, while a negative prize gives Invalid.
    DataCenter unloaded;
    EXPECT_EQ(unloaded.payBonusPick(500, picked), ChangeStatus::Failed);
    EXPECT_EQ(dc->getChips(), 100000);
    EXPECT_EQ(count("bonus"), 0);
    ASSERT_TRUE(start()->pendingBonus().has_value());
    EXPECT_TRUE(start()->pendingBonus()->picks.empty()) << "the record claims no pick that was not paid";
}

// One stored form of the picks member and what the reader must make of the whole record.
struct BonusRecordCase {
    const char* picks;  // the member as stored, "" for a record without it
    bool readable;
    size_t count;
};

// A missing or empty list means no picks yet, and a prize of 0 is a valid pick. One bad pick
// rejects the whole record rather than being dropped, since a dropped pick would offer its box
// again.
TEST_F(SettledSpinTest, StoredPendingBonusIsReadWithOrWithoutItsPicks) {
    const BonusRecordCase cases[] = {
        {"", true, 0},  // as an earlier version stored it: no picks made
        {R"("picks":[])", true, 0},
        {R"("picks":[{"box":3,"prize":1200},{"box":11,"prize":0}])", true, 2},
        {R"("picks":"3")", false, 0},
        {R"("picks":[{"box":3}])", false, 0},
        {R"("picks":[{"box":3,"prize":-5}])", false, 0},
        {R"("picks":[{"box":-1,"prize":5}])", false, 0},
        {R"("picks":[{"box":3,"prize":"5"}])", false, 0},
    };
    for (const BonusRecordCase& c : cases) {
        SCOPED_TRACE(c.picks);
        std::string text = R"({"machine":2,"betPerLine":50,"symbols":[13,13,13])";
        // The member is appended with its comma only when there is one, so the first case is still
        // valid JSON without picks.
        if (*c.picks) text += std::string(",") + c.picks;
        std::optional<PendingBonus> read = SpinRecords::pendingBonus(datatest::parse(text + "}"));
        ASSERT_EQ(read.has_value(), c.readable);
        if (!read) continue;
        EXPECT_EQ(read->betPerLine, 50);
        EXPECT_EQ(read->picks.size(), c.count);
    }
}

}  // namespace
