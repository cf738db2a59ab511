#include <brimvale/settings.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <thread>

#include "DataFixture.h"
#include "ForkedLanes.h"
#include "data/DataCenter.h"

namespace {

constexpr int64_t kTotal = 1000000;
constexpr int kLanes = 4;
constexpr int kRoundsPerLane = 30;

// The saver: moves random amounts between chips and gems, one stored change per move, so the sum of
// every saved record is kTotal. Tells its parent through the pipe once it has saved.
[[noreturn]] void saveForever(const std::string& dbPath, int readyFd) {
    stage::localStorageInit(dbPath, brimvale::settings::kStoreKey);
    DataCenter dc;
    dc._read();
    std::mt19937_64 random(static_cast<uint64_t>(::getpid()));
    bool told = false;
    for (;;) {
        int64_t amount = static_cast<int64_t>(random() % 5000);
        LedgerChange move;
        move.reason = "console";
        move.chips = -amount;
        move.gems = amount;
        move.push = true;
        if (dc.applyChange(move) != ChangeStatus::Applied) {
            move.chips = amount;
            move.gems = -amount;
            dc.applyChange(move);
        }
        if (!told) told = write(readyFd, "r", 1) == 1;
    }
}

// What the next start finds: "" when the record is complete and its sum holds.
std::string checkRecord(const std::string& dbPath) {
    stage::localStorageInit(dbPath, brimvale::settings::kStoreKey);
    std::string problem;
    std::string chips, gems, xp, time;
    if (!stage::localStorageIsOpen()) {
        problem = "store does not open";
    } else if (!stage::localStorageLastMovedAside().empty()) {
        problem = "store was unreadable";
    } else if (!stage::localStorageGetItem("chips", &chips) || !stage::localStorageGetItem("gems", &gems) ||
               !stage::localStorageGetItem("exp", &xp) || !stage::localStorageGetItem("time", &time)) {
        problem = "record incomplete";
    } else if (std::stoll(chips) + std::stoll(gems) != kTotal || xp != "0" || time != "0") {
        problem = "record torn: chips " + chips + " + gems " + gems;
    }
    stage::localStorageFree();
    return problem;
}

// One lane: kills a saver at random moments and reopens the store after each kill. Reports
// "<kills> <kills while saving> <problem or ok>".
std::string runLane(const std::string& folder, int lane) {
    const std::string dbPath = folder + "/game.db";
    stage::localStorageInit(dbPath, brimvale::settings::kStoreKey);
    stage::localStorageSetItems(
        {{"transfers", "2"}, {"chips", std::to_string(kTotal)}, {"exp", "0"}, {"time", "0"}, {"gems", "0"}});
    stage::localStorageFree();
    std::mt19937 random(20261223u + static_cast<unsigned>(lane));
    int kills = 0, whileSaving = 0;
    for (int round = 0; round < kRoundsPerLane; ++round) {
        int fds[2];
        if (pipe(fds) != 0) return std::to_string(kills) + " 0 pipe failed";
        pid_t saver = fork();
        if (saver == 0) {
            close(fds[0]);
            saveForever(dbPath, fds[1]);
        }
        close(fds[1]);
        // Most kills land in the middle of saving; some while the saver still opens the store, and
        // some after long runs, around the log's checkpoints into the main file.
        int kind = round % 10;
        if (kind == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 80000));
        } else {
            char ready;
            if (read(fds[0], &ready, 1) == 1) ++whileSaving;
            unsigned wait = kind == 1 ? 20000 + random() % 200000 : random() % 3000;
            std::this_thread::sleep_for(std::chrono::microseconds(wait));
        }
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        close(fds[0]);
        if (!WIFSIGNALED(status)) return std::to_string(kills) + " 0 saver-stopped-by-itself";
        ++kills;
        std::string problem = checkRecord(dbPath);
        if (!problem.empty()) {
            return std::to_string(kills) + " " + std::to_string(whileSaving) + " round " +
                   std::to_string(round) + ": " + problem;
        }
    }
    return std::to_string(kills) + " " + std::to_string(whileSaving) + " ok";
}

using SaveCrashTest = datatest::DataFixture;

// Lanes run in their own processes, each with its own folder, so that the key derivation of the many
// reopenings runs in parallel.
TEST_F(SaveCrashTest, RecordSurvivesTheProcessBeingKilledAtAnyMoment) {
    stage::localStorageFree();
    dir.stopLogCapture();
    stage::Log::setStderrEnabled(false);
    auto reports = datatest::runForkedLanes(kLanes, [this](int lane) {
        std::string folder = dir.path("lane" + std::to_string(lane));
        std::filesystem::create_directories(folder);
        return runLane(folder, lane);
    });
    stage::Log::setStderrEnabled(true);
    ASSERT_EQ(reports.size(), static_cast<size_t>(kLanes));
    int kills = 0, whileSaving = 0;
    for (const std::string& report : reports) {
        std::istringstream fields(report);
        int laneKills = 0, laneWhileSaving = 0;
        std::string verdict;
        fields >> laneKills >> laneWhileSaving;
        std::getline(fields >> std::ws, verdict);
        EXPECT_EQ(verdict, "ok") << report;
        kills += laneKills;
        whileSaving += laneWhileSaving;
    }
    EXPECT_GE(kills, 100);
    EXPECT_GE(whileSaving, kills * 8 / 10);
}

}  // namespace
