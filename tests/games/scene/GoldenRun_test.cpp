// A seeded session of the real binary ends in the same state every time, at every screen size: the
// player record, the final reels and the ledger (without its times).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BinaryRun.h"
#include "stage/base/Log.h"

namespace gametest {
namespace {

// Machine 1 from a new player, opened through its loading scene: the four scripted spins, then 36
// decided by the seed. Bet-down is tapped at 1.8 s, while the player looks at the machine before the
// first spin; bet-up at 200 s, which acts only if the machine is idle at that moment. The session plays
// a pick-a-box bonus and defeats a war road enemy.
constexpr uint64_t kGoldenHash = 11029135809226006518ull;

class GoldenRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brimvale-golden-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "taps.txt") << "1.8 tap 386 63.5\n200 tap 823 63.5\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The state a run at this frame size ends in, as one text.
    std::string session(const std::string& size) {
        std::string data = (dir / ("data-" + size)).string();
        std::string log = (dir / ("run-" + size + ".log")).string();
        EXPECT_EQ(runBinary({"--headless", "--scene", "game:1", "--seed", "7", "--autospin", "40", "--size",
                             size, "--taps", (dir / "taps.txt").string(), "--data-dir", data, "--log", log}),
                  0)
            << readText(log);
        // The window of the last spin, as the machine view logged it.
        std::string text = readText(log);
        std::istringstream lines(text.substr(std::min(text.rfind("\nresult,"), text.size())));
        std::string reels, line;
        while (std::getline(lines, line) && reels.size() < 4096) {
            if (line.compare(0, 4, "row ") == 0) reels += line + "\n";
        }
        StoredRun run = readStore(data);
        std::ostringstream state;
        state << "chips " << run.chips << " gems " << run.gems << " exp " << run.exp << " nbss " << run.nbss
              << "\n"
              << reels;
        for (const LedgerEntry& e : run.ledger) {
            state << e.seq << " " << e.reason << " " << e.chips << " " << e.gems << " " << e.exp << " "
                  << e.chipsAfter << " " << e.gemsAfter << " " << e.expAfter << " " << e.ref << "\n";
        }
        return state.str();
    }

    std::filesystem::path dir;
};

TEST_F(GoldenRun, ASeededSessionEndsInTheKnownStateAtEverySize) {
    std::string small = session("960x640");
    std::string wide = session("1280x720");
    EXPECT_EQ(small, wide);
    EXPECT_GT(std::count(small.begin(), small.end(), '\n'), 40) << small;
    EXPECT_NE(small.find("row 3:"), std::string::npos) << small;
    EXPECT_NE(small.find("spin -500 "), std::string::npos) << "the first spins at bet 10: " << small;
    EXPECT_EQ(fnv1a(small), kGoldenHash) << small;
}

}  // namespace
}  // namespace gametest
