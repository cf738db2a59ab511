// A start after a crash that left a spin charged and unpaid, with the cloud read answering: the spin
// is paid on the local record, or dropped with it when a newer cloud record replaces it, never paid on
// top of a cloud record that never saw its charge.
#include "LedgerCheck.h"
#include "StartupFixture.h"
#include "data/SpinRecords.h"

namespace {

class CloudOverPendingSpin : public StartupFixture {
  protected:
    static constexpr const char* kWindow = "1,2,3,4;5,6,7,8;1,2,3,4;5,6,7,8;9,9,9,9";

    // The earlier run on a store of its own: 10,000 chips, 10 gems, experience 0 last sent to the
    // cloud ("ots" 0), then a spin of 5,000 charged (win 2,000, experience 100 + 600) and the game
    // killed before its pay.
    void earlierRunStoppedMidSpin(const std::string& folder) {
        stage::localStorageFree();
        std::filesystem::create_directories(root / folder);
        stage::FileUtils::getInstance().setWritablePath((root / folder).string() + "/");
        UserDefaultSQL::getInstance()->open();
        DataCenter earlier;
        earlier._read();
        earlier.awsSaveUserdata();
        PendingSpin spin;
        spin.machine = 2;
        spin.betPerLine = 100;
        spin.lines = 50;
        spin.spinType = 1;
        spin.payout = 2000;
        spin.window = kWindow;
        spin.expBonus = 600;
        ASSERT_TRUE(earlier.chargeSpin(spin));
        ASSERT_EQ(earlier.getChips(), 5000);
        host->clear();
    }

    void startAndHandOver(const Json::Value& cloud) {
        answerEverything(1, kDevice, 0, cloud);
        const int before = handOvers;
        LoadingCFG* loading = start();
        ASSERT_TRUE(waitFor([&] { return loading->lostDone() && loading->readDone(); }));
        harness.advanceSeconds(1.1f);
        ASSERT_EQ(handOvers, before + 1);
    }

    static int entries(const char* reason) {
        int n = 0;
        for (const LedgerEntry& entry : datatest::wholeLedger()) n += entry.reason == reason;
        return n;
    }
};

TEST_F(CloudOverPendingSpin, TheUnpaidSpinIsPaidOnTheLocalRecordOrDroppedWithIt) {
    struct Case {
        const char* name;
        const char* cloudOts;  // the local record last sent 0
        int64_t chips, gems, exp;
        int recoveries;
        const char* cloudRef;  // of the "cloud" entry, nullptr when there is none
    };
    const Case cases[] = {
        {"cloud not newer: paid on the local record", "0", 5000 + 2000, 10, 100 + 600, 1, nullptr},
        {"newer cloud: dropped with the local record", "900", 777, 7, 900, 0,
         "dropped unpaid spin machine 2 window 1,2,3,4;5,6,7,8;1,2,3,4;5,6,7,8;9,9,9,9"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        earlierRunStoppedMidSpin("case" + std::to_string(n++));
        startAndHandOver(cloudRecord("777", c.cloudOts));
        EXPECT_EQ(centre->getChips(), c.chips);
        EXPECT_EQ(centre->getGems(), c.gems);
        EXPECT_EQ(centre->getXp(), c.exp);
        EXPECT_EQ(entries("recovery"), c.recoveries);
        EXPECT_FALSE(Ledger::state("pending_spin").has_value());
        const LedgerEntry last = datatest::wholeLedger().back();
        if (c.cloudRef) {
            EXPECT_EQ(last.reason, "cloud");
            EXPECT_EQ(last.ref, c.cloudRef);
            EXPECT_TRUE(logs->contains("unfinished spin dropped with the local record"));
        }
        EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), c.chips, c.gems, c.exp), "");
        // What reaches the cloud is what this device holds, the win included only where it was paid.
        const auto pushes = host->sent("saveGameData");
        ASSERT_FALSE(pushes.empty());
        EXPECT_EQ(pushes.back().params["chips"].asString(), std::to_string(c.chips));

        // The next start finds nothing left to pay.
        startAndHandOver(cloudRecord("777", "0"));
        EXPECT_EQ(centre->getChips(), c.chips);
        EXPECT_EQ(entries("recovery"), c.recoveries);
    }
}

}  // namespace
