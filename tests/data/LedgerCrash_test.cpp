/*
 * Kills a playing process with SIGKILL at random moments and checks that the store it leaves
 * behind still adds up. In each round a lane forks a child that opens the lane's database and
 * plays without end, kills and reaps it, and then opens the same database itself, so the two never
 * have it open together. The database is kept from round to round, so a new child starts from
 * whatever the last kill left. Lanes answer with a line of text, which the test splits and sums.
 */
#include <brimvale/settings.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "DataFixture.h"
#include "ForkedLanes.h"
#include "LedgerCheck.h"
#include "bridge/HostEnvelope.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "data/SpinRecords.h"

namespace {

// The short form runs in the normal suite; BRIMVALE_LONG=1 kills at least 200 times.
bool longForm() {
    const char* flag = std::getenv("BRIMVALE_LONG");
    return flag && std::string(flag) == "1";
}

// The process id keeps the windows of different children apart, because serial starts at 0 in each
// of them. About two spins in three pay 0 and still need a win or recovery entry, since checkStore
// counts entries and not amounts.
PendingSpin randomSpin(std::mt19937_64& random, int64_t serial) {
    PendingSpin spin;
    spin.machine = 1 + static_cast<int>(random() % 6);
    spin.betPerLine = 10 + static_cast<int64_t>(random() % 5) * 10;
    spin.lines = 50;
    spin.booster = random() % 4 == 0 ? 2 : 0;
    spin.spinType = random() % 10 == 0 ? 3 : 1;
    spin.payout = random() % 3 == 0 ? static_cast<int64_t>(random() % 4000) : 0;
    spin.window = std::to_string(::getpid()) + "-" + std::to_string(serial);
    spin.expBonus = random() % 5 == 0 ? 40 : 0;
    spin.levelupReward = random() % 50 == 0 ? 1000 : 0;
    return spin;
}

// The game's money loop: charged and settled spins, purchases (some order ids delivered again) and
// grants, until it is killed. Tells its parent once it has stored something.
[[noreturn]] void playForever(const std::string& dbPath, int readyFd) {
    stage::Log::setStderrEnabled(false);
    Dispather::setTransport(nullptr);
    stage::localStorageInit(dbPath, brimvale::settings::kStoreKey);
    DataCenter dc;
    dc._read();
    std::mt19937_64 random(static_cast<uint64_t>(::getpid()));
    bool told = false;
    for (int64_t serial = 0;; ++serial) {
        int pick = static_cast<int>(random() % 20);
        if (pick == 0 || dc.getChips() < 3000) {
            PurchaseMessage purchase;
            purchase.sku = "com.tenmoor.brimvale.cp001";
            // The 400 possible ids are the same for every child of a lane, so an id can also come
            // up again after a kill. checkStore fails if one has two entries.
            purchase.orderId = "GPA." + std::to_string(random() % 400);
            dc.creditPurchase(purchase);
        } else if (pick == 1) {
            LedgerChange grant;
            grant.reason = "gift";
            grant.key = "grant-" + std::to_string(random() % 400);
            grant.gems = 5;
            grant.defaults = {{grant.key, "true"}};
            dc.applyChange(grant);
        } else if (dc.chargeSpin(randomSpin(random, serial))) {
            // A kill between the charge and this call leaves the spin charged, unpaid and pending,
            // which the next load has to make good.
            dc.settleSpin();
        }
        if (!told) told = write(readyFd, "r", 1) == 1;
    }
}

// What one start finds before it loads: "" when the ledger adds up to the record and every charged
// spin is paid once or is the one pending.
std::string checkStore(const std::string& dbPath, std::string* pendingRef) {
    stage::localStorageInit(dbPath, brimvale::settings::kStoreKey);
    std::string problem;
    std::string chips = "0", gems = "0", exp = "0";
    stage::localStorageGetItem("chips", &chips);
    stage::localStorageGetItem("gems", &gems);
    stage::localStorageGetItem("exp", &exp);
    std::vector<LedgerEntry> entries = datatest::wholeLedger();
    if (!stage::localStorageLastMovedAside().empty()) problem = "store was unreadable";
    if (problem.empty())
        problem = datatest::ledgerProblem(entries, std::stoll(chips), std::stoll(gems), std::stoll(exp));
    pendingRef->clear();
    if (std::optional<std::string> text = Ledger::state("pending_spin")) {
        std::optional<PendingSpin> spin = SpinRecords::pendingSpin(HostEnvelope::parse(*text));
        if (!spin) problem = "pending spin unreadable";
        // Has to match the ref of the ledger's spin entry character for character, or the pending
        // spin would be taken for a charged one that was never paid.
        if (spin) *pendingRef = "machine " + std::to_string(spin->machine) + " window " + spin->window;
    }
    std::map<std::string, int> charged, paid, keyed;
    for (const LedgerEntry& entry : entries) {
        if (entry.reason == "spin") ++charged[entry.ref];
        if (entry.reason == "win" || entry.reason == "recovery") ++paid[entry.ref];
        if (entry.reason == "purchase" || (entry.reason == "gift" && !entry.ref.empty())) ++keyed[entry.ref];
    }
    for (const auto& [ref, times] : charged) {
        // A charged spin that is still pending must have no payment yet, and one no longer pending
        // exactly one. A spin both paid and pending fails with 1 against 0.
        int expected = ref == *pendingRef ? 0 : 1;
        if (problem.empty() && (times != 1 || paid[ref] != expected)) {
            problem = ref + " charged " + std::to_string(times) + ", paid " + std::to_string(paid[ref]);
        }
    }
    for (const auto& [ref, times] : keyed) {
        if (problem.empty() && times > 1) problem = ref + " credited " + std::to_string(times) + " times";
    }
    // Closed before the next fork, because an SQLite connection must not be carried into a child
    // process.
    stage::localStorageFree();
    return problem;
}

// One lane: kills the game at random moments and checks the store after each kill. Reports
// "<kills> <pending found> <problem or ok>".
std::string runLane(const std::string& folder, int lane, int rounds) {
    stage::FileUtils::getInstance().setWritablePath(folder);
    stage::UserDefault::reset();
    const std::string dbPath = folder + "/game.db";
    std::mt19937 random(20261225u + static_cast<unsigned>(lane));
    int kills = 0, pendingFound = 0;
    std::string previousPending;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        if (pipe(fds) != 0) return std::to_string(kills) + " 0 pipe failed";
        pid_t game = fork();
        if (game == 0) {
            close(fds[0]);
            playForever(dbPath, fds[1]);
        }
        // The parent gives up its write end so that read returns 0 if the child dies before it
        // writes. With this end open the read would block forever.
        close(fds[1]);
        char ready;
        // Rounds 0, 8, 16 and so on skip the wait for the child's byte, so their kill can fall
        // while it is still opening the store or loading. The others draw a delay below 20 ms,
        // counted from the byte.
        if (round % 8 != 0 && read(fds[0], &ready, 1) == 1) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        }
        kill(game, SIGKILL);
        int status = 0;
        // The child must be gone before checkStore opens the database, as its file locks can last
        // until it has ended.
        waitpid(game, &status, 0);
        close(fds[0]);
        if (!WIFSIGNALED(status)) return std::to_string(kills) + " 0 the game stopped by itself";
        ++kills;
        std::string pendingRef;
        std::string problem = checkStore(dbPath, &pendingRef);
        pendingFound += !pendingRef.empty();
        if (!problem.empty()) {
            return std::to_string(kills) + " " + std::to_string(pendingFound) + " round " +
                   std::to_string(round) + ": " + problem;
        }
    }
    // The last start: a spin left pending is paid once, and the ledger still adds up.
    stage::localStorageInit(dbPath, brimvale::settings::kStoreKey);
    {
        DataCenter dc;
        dc._read();
        if (dc.pendingSpin() || Ledger::state("pending_spin"))
            return std::to_string(kills) + " 0 pending after load";
    }
    stage::localStorageFree();
    std::string pendingRef;
    // With nothing pending, pendingRef comes back empty and every charged spin in the ledger now
    // needs exactly one payment.
    std::string problem = checkStore(dbPath, &pendingRef);
    if (!problem.empty()) return std::to_string(kills) + " 0 after the last load: " + problem;
    return std::to_string(kills) + " " + std::to_string(pendingFound) + " ok";
}

using LedgerCrashTest = datatest::DataFixture;

TEST_F(LedgerCrashTest, KilledGameLeavesALedgerThatAddsUpAndEverySpinPaidOnce) {
    // Gives 4 x 60 = 240 kills in the long form and 2 x 10 = 20 in the short one.
    const int lanes = longForm() ? 4 : 2;
    const int rounds = longForm() ? 60 : 10;
    stage::localStorageFree();
    dir.stopLogCapture();
    stage::Log::setStderrEnabled(false);
    auto reports = datatest::runForkedLanes(lanes, [this, rounds](int lane) {
        std::string folder = dir.path("lane" + std::to_string(lane));
        std::filesystem::create_directories(folder);
        return runLane(folder, lane, rounds);
    });
    ASSERT_EQ(reports.size(), static_cast<size_t>(lanes));
    int kills = 0, pendingFound = 0;
    for (const std::string& report : reports) {
        std::istringstream fields(report);
        int laneKills = 0, lanePending = 0;
        std::string verdict;
        fields >> laneKills >> lanePending;
        std::getline(fields >> std::ws, verdict);
        EXPECT_EQ(verdict, "ok") << report;
        kills += laneKills;
        pendingFound += lanePending;
    }
    stage::Log::setStderrEnabled(true);
    EXPECT_EQ(kills, lanes * rounds);
    std::printf("crash test: %d kills, %d left a spin pending\n", kills, pendingFound);
}

}  // namespace
