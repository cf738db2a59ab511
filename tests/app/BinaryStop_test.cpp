// Whole runs that end in other ways than their limit: an open-ended run with a screenshot, and a
// headless run stopped by a signal.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "tests/app/BinaryFixture.h"

extern char** environ;

namespace binarytest {
namespace {

unsigned framesRun(const std::string& log) {
    std::smatch m;
    return std::regex_search(log, m, std::regex("ran (\\d+) frames")) ? std::stoul(m[1]) : 0;
}

// An open-ended run draws nothing but the frame it keeps; a run of the same frames that is told its
// length draws them all. Both pictures must be the same: visiting without drawing changes nothing.
TEST_F(Binary, AnOpenEndedScreenshotRunDrawsOnlyItsLastFrameAndItMatchesAFrameLimitedRun) {
    Outcome open = run({"--headless", "--scene", "game:1", "--autospin", "3", "--seed", "5", "--screenshot",
                        path("open.png"), "--log", path("open.log")});
    ASSERT_EQ(open.exitCode, 0) << open.output;
    const std::string openLog = readFile(path("open.log"));
    EXPECT_NE(openLog.find("(1 frames drawn)"), std::string::npos) << openLog;
    const unsigned frames = framesRun(openLog);
    ASSERT_GT(frames, 0u) << openLog;

    Outcome limited =
        run({"--headless", "--scene", "game:1", "--autospin", "3", "--seed", "5", "--frames",
             std::to_string(frames), "--screenshot", path("limited.png"), "--data-dir", path("data2")});
    ASSERT_EQ(limited.exitCode, 0) << limited.output;
    const std::string a = readFile(path("open.png")), b = readFile(path("limited.png"));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the open-ended run's picture differs from frame " << frames << "'s";
}

class StoppedBinary : public Binary, public ::testing::WithParamInterface<int> {
  protected:
    pid_t spawn(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        std::string binary = BRIMVALE_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        return posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
    }
    // The exit status once the process is gone, -1 if it is still there after the bound.
    static int waitFor(pid_t pid, std::chrono::seconds bound) {
        auto until = std::chrono::steady_clock::now() + bound;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid, &status, WNOHANG) == pid) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
};

TEST_P(StoppedBinary, EndsTheHeadlessRunWithTheStoreClosedAndANonZeroExit) {
    const int signal = GetParam();
    const std::string log = path("run.log");
    // A limit far beyond the test: the signal ends the run.
    pid_t pid = spawn(
        {"--headless", "--seconds", "600", "--scene", "game:1", "--data-dir", path("data"), "--log", log});
    ASSERT_GT(pid, 0);
    // Once the machine is up the store is open and the game runs frame after frame, with no limit.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (readFile(log).find("scene Game1 drawn") == std::string::npos &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(readFile(log).find("scene Game1 drawn"), std::string::npos) << readFile(log);
    kill(pid, signal);
    const int status = waitFor(pid, std::chrono::seconds(10));
    ASSERT_NE(status, -1) << "still running after the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    const std::string text = readFile(log);
    const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
    EXPECT_NE(text.find("brimvale: " + name + " ended the run, store closed"), std::string::npos) << text;
    // A clean close leaves a store the next reader opens as it is.
    Outcome record = run({"--data-dir", path("data"), "--record"});
    EXPECT_EQ(record.exitCode, 0) << record.output;
    EXPECT_NE(record.output.find("\"chips\""), std::string::npos) << record.output;
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBinary, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
}  // namespace binarytest
