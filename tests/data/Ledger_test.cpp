/*
 * Runs DataCenter against a real local store and compares what must agree after each change: its
 * own totals, the chips, gems and exp rows, and the ledger entries. Changes go in through
 * applyChange, through the add and sub calls, or as a whole record through readEx. Several tests
 * call start() again or reset UserDefault to see what survives outside memory. Refused changes
 * matter as much as applied ones, since they must leave no entry, row or amount behind.
 */
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <climits>
#include <memory>

#include "DataFixture.h"
#include "LedgerCheck.h"
#include "data/Amounts.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"

namespace {

class LedgerTest : public datatest::DataFixture {
  protected:
    void returningPlayer(const char* chips, const char* xp, const char* gems) {
        storedPlayer(chips, xp, gems);
    }
    void expectAddsUp(const DataCenter& dc) {
        EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), dc.getChips(), dc.getGems(), dc.getXp()),
                  "");
        EXPECT_EQ(stored("chips"), std::to_string(dc.getChips()));
        EXPECT_EQ(stored("gems"), std::to_string(dc.getGems()));
        EXPECT_EQ(stored("exp"), std::to_string(dc.getXp()));
    }
    static LedgerChange change(const char* reason, int64_t chips, int64_t gems = 0, int64_t exp = 0,
                               const char* key = "") {
        LedgerChange c;
        c.reason = reason;
        c.key = key;
        c.chips = chips;
        c.gems = gems;
        c.exp = exp;
        return c;
    }
    std::string stored(const char* key) { return store()->getStringForKey(key, "<absent>"); }
    size_t cloudSaves() { return host->count("saveGameData"); }
};

TEST_F(LedgerTest, EveryChangeWritesOneEntryWithTheAmountsAfterIt) {
    auto dc = start();  // a new player: the set-up is the first entry
    dc->addChips(500);
    dc->subChips(200, false);
    dc->addGems(3);
    dc->subGems(13, true);
    dc->addXp(77, false);
    EXPECT_EQ(dc->applyChange(change("war", 1000, 0, 5, "war-road-3")), ChangeStatus::Applied);
    // Chips stand at 10,000 + 500 - 200 + 1,000 = 11,300 here, so 11,301 is one too many and the
    // change is refused.
    EXPECT_EQ(dc->applyChange(change("chest", -11301, 0)), ChangeStatus::Insufficient);

    auto entries = datatest::wholeLedger();
    ASSERT_EQ(entries.size(), 7u) << "one entry per applied change, none for a refused one";
    // The add and sub calls are given no reason and set one themselves: gift for addChips and
    // addGems, spin for this subChips and addXp, booster for this subGems.
    const char* reasons[] = {"new", "gift", "spin", "gift", "booster", "spin", "war"};
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].reason, reasons[i]) << i;
    EXPECT_EQ(entries[0].chips, 10000);
    EXPECT_EQ(entries[0].gemsAfter, 10);
    EXPECT_EQ(entries[2].chips, -200);
    EXPECT_EQ(entries[4].gemsAfter, 0);
    EXPECT_EQ(entries[6].ref, "war-road-3");
    EXPECT_GT(entries[6].at, 1700000000);
    expectAddsUp(*dc);
    EXPECT_EQ(dc->getChips(), 11300);
    EXPECT_EQ(dc->getXp(), 82);
}

TEST_F(LedgerTest, ReplacedRecordsAreEntriesWithTheirDifferences) {
    returningPlayer("5000", "300", "7");
    auto dc = start();
    dc->addChips(100);
    // The reply replaces the totals instead of adding to them, so the entry holds new minus old:
    // 4,000 - 5,100 = -1,100 chips, 1,000 - 300 = 700 exp and 9 - 7 = 2 gems.
    dc->readEx(datatest::parse(R"({"chips":"4000","exp":"1000","gems":"9","nbss":"2","ots":"1000"})"));
    auto entries = datatest::wholeLedger();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].reason, "cloud");
    EXPECT_EQ(entries[1].chips, 4000 - 5100);
    EXPECT_EQ(entries[1].exp, 700);
    EXPECT_EQ(entries[1].gems, 2);
    expectAddsUp(*dc);
}

TEST_F(LedgerTest, LedgerKeepsTheLatestEntries) {
    auto dc = start();
    const int64_t extra = 25;
    for (int64_t i = 0; i < Ledger::kKept + extra; ++i) dc->addXp(1, false);
    auto entries = Ledger::latest(Ledger::kKept + 100);
    ASSERT_EQ(static_cast<int64_t>(entries.size()), Ledger::kKept);
    // The set-up is entry 1 and the 25 oldest additions are entries 2 to 26. With kKept + 26
    // written and kKept left, entries 1 to 26 are gone and the first one remaining is 27, which is
    // extra + 2.
    EXPECT_EQ(entries.front().seq, extra + 2) << "the set-up and the oldest changes are gone";
    EXPECT_EQ(entries.back().expAfter, Ledger::kKept + extra);
    expectAddsUp(*dc);
}

TEST_F(LedgerTest, KeyedChangeIsAppliedOnceEvenAcrossStarts) {
    auto dc = start();
    LedgerChange gift = change("gift", 2500, 0, 0, "gift25");
    gift.defaults = {{"gift25", "true"}};
    EXPECT_EQ(dc->applyChange(gift), ChangeStatus::Applied);
    EXPECT_EQ(dc->applyChange(gift), ChangeStatus::Duplicate);
    EXPECT_TRUE(dir.log().contains("credit gift25 already applied, ignored"));
    // Reopening makes the next Duplicate depend on stored data and not on memory. The chips show a
    // single credit, 10,000 + 2,500.
    reopenStore();
    dc = start();
    EXPECT_EQ(dc->applyChange(gift), ChangeStatus::Duplicate);
    EXPECT_EQ(dc->getChips(), 12500);
    EXPECT_EQ(datatest::wholeLedger().size(), 2u);
}

TEST_F(LedgerTest, DefaultsBoughtAreWrittenWithTheChangeAndAgainAtLoad) {
    auto dc = start();
    LedgerChange unlock = change("unlock", -2000, 0, 0, "unlock-machine-4");
    unlock.defaults = {{"machine4_unlocked", "true"}, {"cfg_ver", "12"}};
    ASSERT_EQ(dc->applyChange(unlock), ChangeStatus::Applied);
    stage::UserDefault::reset();  // what the file holds
    EXPECT_EQ(defaults()->getStringForKey("machine4_unlocked", ""), "true");
    // The keys are written in sorted order, so cfg_ver comes first although the change named it
    // second.
    EXPECT_EQ(datatest::wholeLedger().back().defaults, R"({"cfg_ver":"12","machine4_unlocked":"true"})");

    // The defaults file lost (set aside, or never flushed before a crash): the load writes them again.
    defaults()->deleteValueForKey("machine4_unlocked");
    defaults()->deleteValueForKey("cfg_ver");
    defaults()->flush();
    dc = start();
    stage::UserDefault::reset();
    EXPECT_EQ(defaults()->getStringForKey("machine4_unlocked", ""), "true");
    EXPECT_EQ(defaults()->getStringForKey("cfg_ver", ""), "12");
    EXPECT_EQ(dc->getChips(), 8000) << "the charge is not taken again";

    // A later change of the game's own, after the write was confirmed, is kept.
    defaults()->setStringForKey("cfg_ver", "13");
    defaults()->flush();
    // A load puts back a default that is missing but leaves one that is present with another
    // value, so 13 is not turned back into the 12 of the unlock.
    dc = start();
    EXPECT_EQ(defaults()->getStringForKey("cfg_ver", ""), "13");
}

TEST_F(LedgerTest, StoreRowsOfAChangeAreWrittenWithItOrNotAtAll) {
    // Before the record is loaded the rows wait with their change.
    auto early = std::make_unique<DataCenter>();
    EXPECT_EQ(early->applyChange(change("war", 100), {{"war", "record 0"}}), ChangeStatus::Queued);
    EXPECT_EQ(stored("war"), "<absent>");
    early->_read();
    EXPECT_EQ(stored("war"), "record 0");
    early.reset();

    auto dc = start();
    const int64_t chips = dc->getChips();
    ASSERT_EQ(dc->applyChange(change("war", 2500), {{"war", "record 1"}}), ChangeStatus::Applied);
    EXPECT_EQ(stored("war"), "record 1");
    EXPECT_EQ(datatest::wholeLedger().back().reason, "war");
    expectAddsUp(*dc);

    // Refused changes leave their rows unwritten too.
    EXPECT_EQ(dc->applyChange(change("war", -(chips + 1000000)), {{"war", "record 2"}}),
              ChangeStatus::Insufficient);
    // None of these keys may come in as an extra row, or a caller could set the amounts without a
    // ledger entry. The valid war row beside each is refused along with it, so war still reads
    // record 1 after the loop.
    for (const char* own : {"chips", "gems", "exp", "time", "transfers", ""}) {
        SCOPED_TRACE(own);
        EXPECT_EQ(dc->applyChange(change("war", 10), {{"war", "record 3"}, {own, "99999999"}}),
                  ChangeStatus::Invalid);
    }
    EXPECT_EQ(stored("war"), "record 1");
    EXPECT_EQ(dc->getChips(), chips + 2500);
    expectAddsUp(*dc);
}

TEST_F(LedgerTest, DefaultsOfAChangeInterruptedBeforeTheirFlushAreRestored) {
    auto dc = start();
    LedgerChange speedup = change("speedup", 0, -2, 0, "speedup-1");
    speedup.defaults = {{"sbt", "0"}};
    defaults()->setStringForKey("sbt", "1700000000");
    defaults()->flush();
    ASSERT_EQ(dc->applyChange(speedup), ChangeStatus::Applied);
    // As if the process died between the commit and the flush.
    defaults()->setStringForKey("sbt", "1700000000");
    defaults()->flush();
    stage::localStorageHandle();
    // flushed=0 tells the load that the defaults may not have reached their file. It then
    // overwrites even a value that is present, here 1700000000 with 0, unlike the confirmed
    // cfg_ver in the test before.
    ASSERT_TRUE(stage::localStorageTransaction([] {
        return sqlite3_exec(stage::localStorageHandle(), "UPDATE bought SET flushed=0;", nullptr, nullptr,
                            nullptr) == SQLITE_OK;
    }));
    dc = start();
    EXPECT_EQ(defaults()->getStringForKey("sbt", ""), "0");
}

struct CapCase {
    const char* what;
    int64_t startChips;
    LedgerChange change;
    ChangeStatus status;
    int64_t chipsAfter;
};

TEST_F(LedgerTest, AmountsStayWithinZeroAndTheirCaps) {
    auto make = [](int64_t chips, int64_t gems, int64_t exp, const char* reason = "gift") {
        LedgerChange c;
        c.reason = reason;
        c.chips = chips;
        c.gems = gems;
        c.exp = exp;
        return c;
    };
    const int64_t cap = Amounts::kMaxChips;
    // Three outcomes are kept apart. A total that would pass the cap is cut to it, so cap - 5 +
    // 100 gives cap. A total below zero is Insufficient and nothing of the change is applied, as
    // with 10 - 11 gems. A single amount larger than its cap is Invalid whatever the total is.
    // INT64_MIN is listed because negating it overflows, so a range check must not rely on its
    // absolute value.
    const CapCase cases[] = {
        {"addition saturates", cap - 5, make(100, 0, 0), ChangeStatus::Applied, cap},
        {"at the cap stays", cap, make(cap, 0, 0), ChangeStatus::Applied, cap},
        {"down to zero", 40, make(-40, 0, 0), ChangeStatus::Applied, 0},
        {"below zero refused", 40, make(-41, 0, 0), ChangeStatus::Insufficient, 40},
        {"gems below zero refuse the chips too", 40, make(5, -11, 0), ChangeStatus::Insufficient, 40},
        {"a change beyond the cap", 40, make(cap + 1, 0, 0), ChangeStatus::Invalid, 40},
        {"gems beyond their cap", 40, make(0, Amounts::kMaxGems + 1, 0), ChangeStatus::Invalid, 40},
        {"the lowest integer", 40, make(INT64_MIN, 0, 0), ChangeStatus::Invalid, 40},
        {"unknown reason", 40, make(1, 0, 0, "bribe"), ChangeStatus::Invalid, 40},
        {"experience saturates", 40, make(0, 0, Amounts::kMaxExp), ChangeStatus::Applied, 40},
    };
    for (const CapCase& c : cases) {
        // Each case starts from a freshly stored record with 10 gems and experience one below its
        // cap, so the last case would nearly double the cap if the sum were not cut.
        returningPlayer(std::to_string(c.startChips).c_str(), std::to_string(Amounts::kMaxExp - 1).c_str(),
                        "10");
        auto dc = start();
        EXPECT_EQ(dc->applyChange(c.change), c.status) << c.what;
        EXPECT_EQ(dc->getChips(), c.chipsAfter) << c.what;
        EXPECT_LE(dc->getXp(), Amounts::kMaxExp) << c.what;
        EXPECT_EQ(stored("chips"), std::to_string(c.chipsAfter)) << c.what;
    }
}

struct OutsideCase {
    const char* text;
    Amounts::Kind kind;
    bool accepted;
    int64_t value;
};

TEST_F(LedgerTest, AmountsFromOutsideAreCheckedOnce) {
    // Text must consist of digits alone, without sign, blank or exponent. The caps themselves are
    // accepted and one more is refused. The long row of nines does not fit in int64_t, so it has
    // to be caught while it is being read.
    const OutsideCase cases[] = {
        {"0", Amounts::Kind::Chips, true, 0},
        {"1000000000000", Amounts::Kind::Chips, true, 1000000000000LL},
        {"1000000000001", Amounts::Kind::Chips, false, 0},
        {"10000000", Amounts::Kind::Gems, true, 10000000},
        {"10000001", Amounts::Kind::Gems, false, 0},
        {"10000000000000", Amounts::Kind::Exp, true, 10000000000000LL},
        {"99999999999999999999999", Amounts::Kind::Exp, false, 0},
        {"-1", Amounts::Kind::Chips, false, 0},
        {"", Amounts::Kind::Chips, false, 0},
        {"12abc", Amounts::Kind::Chips, false, 0},
        {" 5", Amounts::Kind::Chips, false, 0},
        {"1e3", Amounts::Kind::Gems, false, 0},
    };
    for (const OutsideCase& c : cases) {
        // None of the inputs yields -7, so finding it afterwards proves that a refused amount
        // leaves the output untouched.
        int64_t value = -7;
        EXPECT_EQ(Amounts::fromOutside(std::string(c.text), c.kind, "test", &value), c.accepted) << c.text;
        EXPECT_EQ(value, c.accepted ? c.value : -7) << c.text;
    }
    EXPECT_TRUE(dir.log().contains("chips from test out of range, ignored: \"-1\""));
    int64_t value = 0;
    EXPECT_TRUE(Amounts::fromOutside(Json::Value(Json::UInt64(77)), Amounts::Kind::Gems, "test", &value));
    EXPECT_EQ(value, 77);
    EXPECT_FALSE(Amounts::fromOutside(Json::Value(-3), Amounts::Kind::Gems, "test", &value));
    EXPECT_FALSE(Amounts::fromOutside(Json::Value(2.5), Amounts::Kind::Gems, "test", &value));
}

TEST_F(LedgerTest, StoredAmountsOutOfRangeAreClampedAndTheRecordKept) {
    returningPlayer("5000000000000", "-20", "123");
    auto dc = start();
    // An amount already in the store is moved to the nearest limit, 5,000,000,000,000 to
    // 1,000,000,000,000 and -20 to 0, where the same value from outside would be refused.
    EXPECT_EQ(dc->getChips(), Amounts::kMaxChips);
    EXPECT_EQ(dc->getXp(), 0);
    EXPECT_EQ(dc->getGems(), 123) << "the rest of the record is the player's";
    EXPECT_TRUE(dir.log().contains("stored chips out of range, clamped: 5000000000000 -> 1000000000000"));
}

TEST_F(LedgerTest, CloudReplyWithOneMemberOutOfRangeIsInvalidAsAWhole) {
    returningPlayer("321", "7", "9");
    const char* replies[] = {
        R"({"chips":"1000000000001","exp":"12","gems":"3","nbss":"1"})",
        R"({"chips":"500","exp":"12","gems":"-3","nbss":"1"})",
        R"({"chips":"500","exp":"12x","gems":"3","nbss":"1"})",
        R"({"chips":500.5,"exp":"12","gems":"3","nbss":"1"})",
    };
    for (const char* reply : replies) {
        // readEx runs without a _read before it, so 321 and 9 have to come from the stored record.
        // Each reply has one bad member among good ones, and taking over just the good ones would
        // mix two records.
        DataCenter dc;
        dc.readEx(datatest::parse(reply));
        EXPECT_EQ(dc.getChips(), 321) << reply;
        EXPECT_EQ(dc.getGems(), 9) << reply;
    }
}

}  // namespace
