// The missing-coin refund: shown, credited once under its version's key (across starts and across a
// crash between reading it and crediting it), with its amounts checked.
#include "StartupFixture.h"
#include "stage/app/MessageBoxLayer.h"

namespace {

class Refund : public StartupFixture {
  protected:
    void SetUp() override {
        StartupFixture::SetUp();
        defaults()->setStringForKey("uuid", kDevice);
        answerEverything(1, kDevice, 0, cloudRecord("1", "0"));
    }

    // One start from creation to the hand-over.
    void startAndHandOver() {
        const int before = handOvers;
        LoadingCFG* loading = start();
        ASSERT_TRUE(waitFor([&] { return loading->lostDone() && loading->readDone(); }));
        harness.advanceSeconds(1.1f);
        ASSERT_EQ(handOvers, before + 1);
    }

    struct Amounts {
        int64_t chips, gems, exp;
    };
    Amounts amounts() const { return {centre->getChips(), centre->getGems(), centre->getXp()}; }
};

TEST_F(Refund, IsShownAndCreditedOnceAcrossTwoStarts) {
    writeConfig(R"({"ver": 3, "dev-1": {"cp": "1000", "bt": "5", "xp": "70"}})");
    const Amounts before = amounts();
    startAndHandOver();
    auto boxes = stage::MessageBox::records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Missing Coins added!");
    EXPECT_EQ(boxes[0].message, "Coins:1000\nBoosters:5\nExp:70\n");
    EXPECT_EQ(centre->getChips(), before.chips + 1000);
    EXPECT_EQ(centre->getGems(), before.gems + 5);
    EXPECT_EQ(centre->getXp(), before.exp + 70);
    EXPECT_TRUE(Ledger::isCredited("refund:3"));
    EXPECT_EQ(defaults()->getIntegerForKey("cfg_ver", 0), 3);
    EXPECT_FALSE(PendingRefund::load());

    stage::MessageBox::clearRecords();
    startAndHandOver();
    EXPECT_TRUE(stage::MessageBox::records().empty());
    EXPECT_EQ(centre->getChips(), before.chips + 1000);
    EXPECT_EQ(ledgerRefunds(), 1);
}

// The game stopped after a refund was read (pending, "cfg_ver" flushed) and before its credit.
void earlierRunStoppedBeforeTheCredit(int version, int64_t coins) {
    ASSERT_TRUE(PendingRefund::save({version, {coins, 0, 0}}));
    stage::UserDefault::getInstance()->setIntegerForKey("cfg_ver", version);
    stage::UserDefault::getInstance()->flush();
}

// Where boxes are shown (a window), the lobby opens once the player has closed the refund box: for
// a refund read now and for one an earlier start read and never credited.
TEST_F(Refund, TheHandOverWaitsUntilTheRefundBoxIsClosed) {
    stage::MessageBox::setPresenter(&stage::MessageBoxLayer::present);
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "read by an earlier start" : "read now");
        handOvers = 0;
        if (earlier) {
            writeConfig(R"({"ver": 7})");
            earlierRunStoppedBeforeTheCredit(7, 1000);
        } else {
            writeConfig(R"({"ver": 3, "dev-1": {"cp": "1000"}})");
        }
        LoadingCFG* loading = start();
        ASSERT_TRUE(waitFor([&] { return loading->lostDone() && loading->readDone(); }));
        harness.advanceSeconds(3.f);
        EXPECT_EQ(handOvers, 0);
        auto* box = harness.findByType<stage::MessageBoxLayer>();
        ASSERT_NE(box, nullptr);
        box->dismiss();
        harness.advanceSeconds(1.1f);
        EXPECT_EQ(handOvers, 1);
    }
    EXPECT_EQ(ledgerRefunds(), 2);
    stage::MessageBox::setPresenter(nullptr);
}

// However this start's configuration query ends, the refund an earlier start left uncredited is
// credited with the same box as a fresh one, and neither shown nor paid again at the next start.
TEST_F(Refund, PendingFromACrashIsShownAndCreditedAtTheNextStartOnce) {
    struct Case {
        const char* name;
        int version;
        std::function<void()> query;
    };
    const Case cases[] = {
        {"version read before", 4, [this] { writeConfig(R"({"ver": 4, "dev-1": {"cp": "2000"}})"); }},
        {"configuration unreachable", 5,
         [this] { LostQuery::setAddress("file://" + (root / "absent.json").string()); }},
        {"no device id", 6,
         [this] {
             defaults()->setStringForKey("uuid", "");
             Json::Value none;
             none["uuid"] = "";
             host->answer("getUUID", none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.query();
        earlierRunStoppedBeforeTheCredit(c.version, 2000);
        stage::MessageBox::clearRecords();
        const Amounts before = amounts();
        startAndHandOver();
        auto boxes = stage::MessageBox::records();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Missing Coins added!");
        EXPECT_EQ(boxes[0].message, "Coins:2000\nBoosters:0\nExp:0\n");
        EXPECT_EQ(centre->getChips(), before.chips + 2000);
        EXPECT_TRUE(Ledger::isCredited(PendingRefund::key(c.version)));

        stage::MessageBox::clearRecords();
        startAndHandOver();
        EXPECT_TRUE(stage::MessageBox::records().empty());
        EXPECT_EQ(centre->getChips(), before.chips + 2000);
    }
    EXPECT_EQ(ledgerRefunds(), 3);
}

// A later version's refund read while an earlier one is still uncredited takes it along: one box
// with the sum, both paid once, nothing again at the next start.
TEST_F(Refund, AnEarlierUncreditedRefundJoinsTheNextVersionsRefund) {
    earlierRunStoppedBeforeTheCredit(4, 2000);
    writeConfig(R"({"ver": 5, "dev-1": {"cp": "1000", "bt": "3"}})");
    const Amounts before = amounts();
    startAndHandOver();
    auto boxes = stage::MessageBox::records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "Coins:3000\nBoosters:3\nExp:0\n");
    EXPECT_EQ(centre->getChips(), before.chips + 3000);
    EXPECT_EQ(centre->getGems(), before.gems + 3);
    EXPECT_TRUE(Ledger::isCredited(PendingRefund::key(5)));
    EXPECT_TRUE(logs->contains("refund of version 4 never credited, added to version 5"));

    stage::MessageBox::clearRecords();
    startAndHandOver();
    EXPECT_TRUE(stage::MessageBox::records().empty());
    EXPECT_EQ(centre->getChips(), before.chips + 3000);
    EXPECT_EQ(ledgerRefunds(), 1);
}

// The game stopped after the credit and before the pending refund was forgotten; and a "cfg_ver"
// lost with the defaults file while the credit stays in the store.
TEST_F(Refund, ACreditedVersionIsNeverCreditedAgain) {
    LedgerChange credited;
    credited.reason = "refund";
    credited.key = PendingRefund::key(5);
    credited.chips = 3000;
    ASSERT_EQ(centre->applyChange(credited), ChangeStatus::Applied);
    ASSERT_TRUE(PendingRefund::save({5, {3000, 0, 0}}));
    writeConfig(R"({"ver": 5, "dev-1": {"cp": "3000"}})");
    const Amounts before = amounts();
    startAndHandOver();
    EXPECT_EQ(centre->getChips(), before.chips);
    EXPECT_TRUE(stage::MessageBox::records().empty());
    EXPECT_FALSE(PendingRefund::load());
    EXPECT_EQ(ledgerRefunds(), 1);
}

TEST_F(Refund, AnAmountOutOfRangeCountsAsZeroAndTheOthersAreCredited) {
    writeConfig(R"({"ver": 2, "dev-1": {"cp": "99999999999999999999", "bt": "5", "xp": "-3"}})");
    const Amounts before = amounts();
    startAndHandOver();
    ASSERT_EQ(stage::MessageBox::records().size(), 1u);
    EXPECT_EQ(stage::MessageBox::records()[0].message, "Coins:0\nBoosters:5\nExp:0\n");
    EXPECT_TRUE(logs->contains("out of range"));
    EXPECT_EQ(centre->getChips(), before.chips);
    EXPECT_EQ(centre->getGems(), before.gems + 5);
    EXPECT_EQ(centre->getXp(), before.exp);
}

// The generated pack's configuration, as the desktop build reads it without a configuration host.
TEST_F(Refund, TheGeneratedPackRefundsTheTestDeviceAndNamesItsPackageFolder) {
    LostQuery::setAddress("");
    defaults()->setStringForKey("uuid", "brimvale-desktop-test-device");
    const Amounts before = amounts();
    startAndHandOver();
    EXPECT_EQ(centre->getChips(), before.chips + 50000);
    EXPECT_EQ(centre->getGems(), before.gems + 20);
    EXPECT_EQ(centre->getXp(), before.exp + 1500);
    const std::string server = defaults()->getStringForKey("httpsrv", "");
    EXPECT_EQ(server.rfind("file:///", 0), 0u) << server;
    EXPECT_EQ(server.find("@ASSET_PACK_ROOT@"), std::string::npos) << server;
}

}  // namespace
