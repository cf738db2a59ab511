// Many spins through each machine's own spin button, as --autospin plays them: the ledger adds up
// entry by entry to the final amounts, no amount is ever negative and no asset is missing. 500 spins
// a machine (3,000 in all) in the normal run; BRIMVALE_SOAK_SPINS sets the spins a machine.
#include <cstdlib>

#include "AutoSpinner.h"
#include "BinaryRun.h"
#include "GameFixture.h"
#include "data/Ledger.h"
#include "download/PackageUnpacker.h"
#include "korvel/machine_rules.h"

namespace gametest {
namespace {

unsigned spinsPerMachine() {
    return envCount("BRIMVALE_SOAK_SPINS", 500);
}

class Soak : public GameFixture, public ::testing::WithParamInterface<int> {
  protected:
    // The art of machines 3 to 6, unpacked from the pack's package as the loading scene installs it.
    bool installPackage(int machine) {
        if (machine < 3) return true;
        const std::string key = "qdg-" + std::to_string(machine) + "-sd";
        stage::FileUtils& files = stage::FileUtils::getInstance();
        const std::string storage = files.getWritablePath();
        PackageUnpacker unpacker(storage, key, 64u << 20);
        std::string reason;
        if (!unpacker.unpack(std::string(BRIMVALE_ASSETS) + "packages/ass-" + key + ".zip", &reason)) {
            ADD_FAILURE() << reason;
            return false;
        }
        files.addSearchPath(unpacker.packageFolder(), true);
        return true;
    }

    // Coins for the next spin, as a grant the ledger records.
    void topUp() {
        if (centre->getChips() >= game->getTotalBet()) return;
        ASSERT_EQ(centre->applyChange({"console", "", 1000000, 0, 0, {}, false}), ChangeStatus::Applied);
    }
};

TEST_P(Soak, TheLedgerAddsUpAndNothingGoesNegative) {
    const int machine = GetParam();
    ASSERT_TRUE(installPackage(machine));
    const int64_t firstSeq = Ledger::last() ? Ledger::last()->seq : 0;
    open(machine);
    const unsigned spins = spinsPerMachine();
    AutoSpinner player(game, spins);
    double now = 0;
    int64_t lowest = 0;
    const unsigned limit = spins * 60 * 60;  // a minute of game time a spin at most
    for (unsigned frame = 0; frame < limit && !player.finished() && !player.stalled(); ++frame) {
        if (game->isIdle()) topUp();
        player.step(now);
        harness.stepFrames(1);
        now += kFrame;
        lowest = std::min({lowest, centre->getChips(), centre->getGems(), centre->getXp()});
    }
    EXPECT_TRUE(player.finished()) << player.tapped() << " of " << spins;
    EXPECT_GE(game->spinsOver(), spins);
    EXPECT_GE(lowest, 0) << "an amount went below 0";
    EXPECT_FALSE(logs->contains("missing asset")) << "a file the pack lacks";
    EXPECT_EQ(centre->pendingSpin(), nullptr);

    std::vector<LedgerEntry> ledger = Ledger::latest(Ledger::kKept);
    ASSERT_GT(ledger.size(), static_cast<size_t>(spins));
    size_t spinEntries = 0, charged = 0, paid = 0;
    bool counting = false;  // from the first charge the kept entries hold: its pay is kept too
    for (size_t i = 1; i < ledger.size(); ++i) {
        const LedgerEntry& before = ledger[i - 1];
        const LedgerEntry& e = ledger[i];
        ASSERT_EQ(e.chipsAfter, before.chipsAfter + e.chips) << "entry " << e.seq;
        ASSERT_EQ(e.gemsAfter, before.gemsAfter + e.gems) << "entry " << e.seq;
        ASSERT_EQ(e.expAfter, before.expAfter + e.exp) << "entry " << e.seq;
        ASSERT_TRUE(e.chipsAfter >= 0 && e.gemsAfter >= 0 && e.expAfter >= 0) << "entry " << e.seq;
        spinEntries += e.seq > firstSeq && e.reason == "spin";
        counting = counting || (e.seq > firstSeq && e.reason == "spin");
        charged += counting && e.reason == "spin";
        paid += counting && (e.reason == "win" || e.reason == "recovery");
    }
    EXPECT_EQ(charged, paid) << "every charge has its pay";
    // The ledger keeps its latest entries only; a long soak outgrows them.
    if (ledger.front().seq <= firstSeq + 1) {
        EXPECT_EQ(spinEntries, game->spinsStarted());
    }
    EXPECT_EQ(ledger.back().chipsAfter, centre->getChips());
    EXPECT_EQ(ledger.back().gemsAfter, centre->getGems());
    EXPECT_EQ(ledger.back().expAfter, centre->getXp());
}

INSTANTIATE_TEST_SUITE_P(Machines, Soak,
                         ::testing::Range(korvel::machine_rules::first_machine,
                                          korvel::machine_rules::last_machine + 1));

}  // namespace
}  // namespace gametest
