#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "DataFixture.h"
#include "data/DataCenter.h"

namespace {

constexpr int64_t kTotal = 1000000;

// Kills a saving process at random moments and checks what the next start finds on disk.
class SaveCrashTest : public datatest::DataFixture {
  protected:
    // The child: moves random amounts between chips and gems and saves after every move, so the sum
    // of the saved record is always kTotal. Tells the parent through the pipe once it saves.
    [[noreturn]] void saveForever(int readyFd) {
        dir.stopLogCapture();
        stage::Log::setStderrEnabled(false);
        stage::localStorageInit(dir.path("game.db"));
        DataCenter dc;
        dc._read();
        std::mt19937_64 random(static_cast<uint64_t>(::getpid()));
        bool told = false;
        for (;;) {
            int64_t amount = static_cast<int64_t>(random() % 5000);
            if (dc.subChips(amount, false)) {
                dc.addGems(amount);
            } else if (dc.subGems(amount, false)) {
                dc.addChips(amount);
            }
            if (!told) {
                told = write(readyFd, "r", 1) == 1;
            }
        }
    }

    pid_t startSaver(int* readyFd) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            saveForever(fds[1]);
        }
        close(fds[1]);
        *readyFd = fds[0];
        return child;
    }

    void checkRecord(int round) {
        stage::localStorageInit(dir.path("game.db"));
        ASSERT_TRUE(stage::localStorageIsOpen()) << round;
        ASSERT_EQ(stage::localStorageLastMovedAside(), "") << "round " << round;
        std::string chips, gems, xp, time;
        ASSERT_TRUE(stage::localStorageGetItem("chips", &chips)) << round;
        ASSERT_TRUE(stage::localStorageGetItem("gems", &gems)) << round;
        ASSERT_TRUE(stage::localStorageGetItem("exp", &xp)) << round;
        ASSERT_TRUE(stage::localStorageGetItem("time", &time)) << round;
        ASSERT_EQ(std::stoll(chips) + std::stoll(gems), kTotal)
            << "round " << round << ": " << chips << " + " << gems;
        ASSERT_EQ(xp, "0");
        ASSERT_EQ(time, "0");
        stage::localStorageFree();
    }
};

TEST_F(SaveCrashTest, RecordSurvivesTheProcessBeingKilledAtAnyMoment) {
    store()->setIntegerForKey("transfers", 2);
    ASSERT_TRUE(store()->setStringsForKeys(
        {{"chips", std::to_string(kTotal)}, {"exp", "0"}, {"time", "0"}, {"gems", "0"}}));
    stage::localStorageFree();  // the child opens its own connection

    std::mt19937 random(20261223);
    const int rounds = 120;
    int killedWhileSaving = 0;
    for (int round = 0; round < rounds; ++round) {
        int readyFd = -1;
        pid_t child = startSaver(&readyFd);
        ASSERT_GT(child, 0);
        // Most kills land in the middle of saving; some while the child is still opening the store, and
        // some after long runs, during the log's checkpoints into the main file.
        int kind = round % 10;
        if (kind == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 80000));
        } else {
            char ready;
            if (read(readyFd, &ready, 1) == 1) ++killedWhileSaving;
            int wait =
                kind == 1 ? 20000 + static_cast<int>(random() % 200000) : static_cast<int>(random() % 3000);
            std::this_thread::sleep_for(std::chrono::microseconds(wait));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(readyFd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself in round " << round;
        checkRecord(round);
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(killedWhileSaving, rounds * 8 / 10);
}

}  // namespace
