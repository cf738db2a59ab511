// The game binary killed (SIGKILL) at random moments while it spins on machine 1, again and again:
// after each restart (a start of the game, then --record) the ledger adds up to the amounts, no spin
// is pending and every charged spin was paid exactly once. 30 kills in the normal run; BRIMVALE_CRASH_RUNS
// sets how many.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "BinaryRun.h"
#include "data/DataCenter.h"
#include "stage/base/Log.h"
#include "tests/support/TempDir.h"

namespace gametest {
namespace {

unsigned crashRuns() {
    return envCount("BRIMVALE_CRASH_RUNS", 30);
}

pid_t spawn(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv{const_cast<char*>(BRIMVALE_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(BRIMVALE_BINARY, argv.data());
    _exit(127);
}

class CrashRun : public ::testing::Test {
  protected:
    void SetUp() override { stage::Log::setStderrEnabled(false); }
    void TearDown() override { stage::Log::setStderrEnabled(true); }

    // Coins for more spins, granted through a data centre of this process over the run's store.
    void topUp() {
        stage::FileUtils& files = stage::FileUtils::getInstance();
        std::string saved = files.getWritablePath();
        stage::localStorageFree();
        files.setWritablePath(dir.string() + "/");
        UserDefaultSQL::getInstance()->open();
        {
            DataCenter centre;
            centre._read();
            // Enough for a run of the highest bet the level allows (the scene starts at it).
            int64_t want = 200 * 50 * centre.getBet(centre.getMaxBetIndex(centre.getLevel()));
            if (centre.getChips() < want) centre.applyChange({"console", "", want, 0, 0, {}, false});
        }
        stage::localStorageFree();
        files.setWritablePath(saved);
    }

    testsupport::TempDir temp{"crash", testsupport::TempDir::Writable::No};
    const std::filesystem::path dir = temp.root();
};

TEST_F(CrashRun, EveryChargedSpinIsPaidExactlyOnceAfterAKill) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> killAfterMs(5, 300);
    const std::string data = dir.string();
    size_t spinsSeen = 0, recovered = 0;
    for (unsigned run = 0; run < crashRuns(); ++run) {
        topUp();
        const std::string log = (dir / "run.log").string();
        std::filesystem::remove(log);
        pid_t game = spawn({"--headless", "--scene", "game:1", "--autospin", "1000000", "--data-dir", data,
                            "--seed", std::to_string(run), "--log", log});
        ASSERT_GT(game, 0);
        // The kill comes while it spins: once the run has reached its first, second or third spin
        // (whatever its speed: a sanitizer build on a slow machine is far slower), then at a random
        // moment of it.
        const std::string tap = "autospin: tap " + std::to_string(1 + run % 3) + " ";
        for (int wait = 0; wait < 12000 && testsupport::readFile(log).find(tap) == std::string::npos; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended before the kill";
        ASSERT_NE(testsupport::readFile(log).find(tap), std::string::npos)
            << "run " << run << " never tapped";
        // A start of the game pays a spin the kill left pending.
        ASSERT_EQ(runBinary({"--headless", "--frames", "5", "--scene", "game:1", "--data-dir", data}), 0);

        // As support reads it: the record adds up over its latest entries and nothing is pending.
        Json::Value record = recordOf(data);
        ASSERT_TRUE(record.isObject()) << "run " << run;
        EXPECT_TRUE(record["pending_spin"].isNull()) << "run " << run;
        const Json::Value& latest = record["ledger"];
        ASSERT_GT(latest.size(), 0u);
        for (Json::ArrayIndex i = 1; i < latest.size(); ++i) {
            for (const char* amount : {"chips", "gems", "exp"}) {
                std::string after = std::string(amount) + "_after";
                ASSERT_EQ(latest[i][after].asInt64(),
                          latest[i - 1][after].asInt64() + latest[i][amount].asInt64())
                    << "run " << run << " entry " << latest[i]["seq"].asInt64();
            }
        }
        const Json::Value& last = latest[latest.size() - 1];
        EXPECT_EQ(last["chips_after"].asInt64(), record["chips"].asInt64()) << "run " << run;
        EXPECT_EQ(last["gems_after"].asInt64(), record["gems"].asInt64()) << "run " << run;
        EXPECT_EQ(last["exp_after"].asInt64(), record["exp"].asInt64()) << "run " << run;

        // The whole ledger: every charge has its pay.
        StoredRun stored = readStore(data);
        ASSERT_FALSE(stored.ledger.empty());
        size_t charged = 0, paid = 0, recoveries = 0;
        // The ledger keeps its latest entries: count from the first charge it still holds.
        bool counting = false;
        for (size_t i = 0; i < stored.ledger.size(); ++i) {
            const LedgerEntry& e = stored.ledger[i];
            counting = counting || e.reason == "spin";
            charged += counting && e.reason == "spin";
            paid += counting && (e.reason == "win" || e.reason == "recovery");
            recoveries += counting && e.reason == "recovery";
            if (i == 0) continue;
            const LedgerEntry& before = stored.ledger[i - 1];
            ASSERT_EQ(e.chipsAfter, before.chipsAfter + e.chips) << "run " << run << " entry " << e.seq;
            ASSERT_EQ(e.gemsAfter, before.gemsAfter + e.gems) << "run " << run << " entry " << e.seq;
            ASSERT_EQ(e.expAfter, before.expAfter + e.exp) << "run " << run << " entry " << e.seq;
        }
        EXPECT_EQ(charged, paid) << "run " << run;
        EXPECT_EQ(std::to_string(stored.ledger.back().chipsAfter), stored.chips) << "run " << run;
        EXPECT_EQ(std::to_string(stored.ledger.back().gemsAfter), stored.gems) << "run " << run;
        EXPECT_EQ(std::to_string(stored.ledger.back().expAfter), stored.exp) << "run " << run;
        EXPECT_TRUE(stored.pendingSpin.empty()) << "run " << run << ": " << stored.pendingSpin;
        spinsSeen = charged;
        recovered = recoveries;
    }
    // A run killed in its second or third spin had charged one or two before it: with the spins the
    // kills came in, more were charged than there were runs.
    EXPECT_GT(spinsSeen, crashRuns()) << "the kills came while the game was spinning";
    EXPECT_GT(recovered, 0u) << "some kills came between a charge and its pay";
    std::printf("crash runs: %u kills, %zu spins charged and paid, %zu of them paid at the next start\n",
                crashRuns(), spinsSeen, recovered);
}

}  // namespace
}  // namespace gametest
