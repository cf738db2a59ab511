// A seeded session of the real binary ends in the same state every time, at every screen size: the
// player record, the final reels and the ledger (without its times).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BinaryRun.h"
#include "stage/base/Log.h"
#include "tests/support/TempDir.h"

namespace gametest {
namespace {

// Machine 1 from a new player, opened through its loading scene: the four scripted spins, then 36
// decided by the seed, each tapped on the spin button once the machine is idle; the session plays a
// pick-a-box bonus and defeats a war road enemy. (The loading scene's textures load on their own
// thread, so a tap at a fixed time could find the machine or not.)
constexpr uint64_t kGoldenHash = 2599303692824137543ull;

class GoldenRun : public ::testing::Test {
  protected:
    // The state a run at this frame size ends in, as one text.
    std::string session(const std::string& size) {
        std::string data = (dir / ("data-" + size)).string();
        std::string log = (dir / ("run-" + size + ".log")).string();
        EXPECT_EQ(runBinary({"--headless", "--scene", "game:1", "--seed", "7", "--autospin", "40", "--size",
                             size, "--data-dir", data, "--log", log}),
                  0)
            << testsupport::readFile(log);
        // The window of the last spin, as the machine view logged it.
        std::string text = testsupport::readFile(log);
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

    testsupport::TempDir temp{"golden", testsupport::TempDir::Writable::No};
    const std::filesystem::path dir = temp.root();
};

TEST_F(GoldenRun, ASeededSessionEndsInTheKnownStateAtEverySize) {
    std::string small = session("960x640");
    std::string wide = session("1280x720");
    EXPECT_EQ(small, wide);
    EXPECT_GT(std::count(small.begin(), small.end(), '\n'), 40) << small;
    EXPECT_NE(small.find("row 3:"), std::string::npos) << small;
    EXPECT_EQ(fnv1a(small), kGoldenHash) << small;
}

}  // namespace
}  // namespace gametest
