#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "stage/storage/LocalStorage.h"
#include "stage/storage/LogCheckpointer.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The key an application would give; the engine layer knows none of its own.
constexpr const char* kKey = "an application's key";

// The store's log is folded in by the checkpointer's thread and connection while the main thread
// commits and reads; at a close the checkpointer stops and the main connection folds the rest.
class LogCheckpointerThreads : public ::testing::Test {
  protected:
    void TearDown() override { stage::localStorageFree(); }
    std::string dbPath() const { return dir.path("game.db"); }
    // A value of most of a page, different for every row and for every rewrite of it.
    static std::string valueOf(int row, int generation) {
        std::string text = std::to_string(row) + "/" + std::to_string(generation) + ":";
        return text + std::string(800, static_cast<char>('a' + (row + generation) % 26));
    }
    static std::string keyOf(int row) { return "row-" + std::to_string(row); }
    static std::string get(const std::string& key) {
        std::string value;
        return stage::localStorageGetItem(key, &value) ? value : "<absent>";
    }
    // One transaction writing `count` rows from `first` on at `generation`.
    static bool commitRows(int first, int count, int generation) {
        stage::LocalStorageItems items;
        for (int row = first; row < first + count; ++row)
            items.emplace_back(keyOf(row), valueOf(row, generation));
        return stage::localStorageSetItems(items);
    }
    uintmax_t logSize() const {
        std::error_code ec;
        uintmax_t size = fs::file_size(dbPath() + "-wal", ec);
        return ec ? 0 : size;
    }
    testsupport::TempDir dir{"checkpointer-threads"};
};

// Many commits cross the threshold again and again, with rounds asked for in between, so checkpoints
// run while commits append and reads look the rows up; every row holds its last committed value,
// before and after a reopen.
TEST_F(LogCheckpointerThreads, CheckpointsRunWhileTheMainThreadCommitsAndEveryRowReadsBack) {
    stage::localStorageInit(dbPath(), kKey);
    ASSERT_TRUE(stage::localStorageIsOpen());
    stage::LogCheckpointer* checkpointer = stage::localStorageCheckpointer();
    ASSERT_NE(checkpointer, nullptr);
    // Its connection opens on its thread (the key derivation takes a while, more so under a
    // sanitizer): a first round waited for means the commits below overlap the rounds.
    checkpointer->request();
    checkpointer->waitIdle();
    ASSERT_EQ(checkpointer->getRounds(), 1u);

    constexpr int kRows = 400, kRowsPerCommit = 4, kGenerations = 5;
    for (int generation = 0; generation < kGenerations; ++generation) {
        for (int first = 0; first < kRows; first += kRowsPerCommit) {
            ASSERT_TRUE(commitRows(first, kRowsPerCommit, generation)) << "generation " << generation;
            if (first % 40 == 0) checkpointer->request();
            // The rows just committed, and one committed a while ago, read back at once.
            ASSERT_EQ(get(keyOf(first)), valueOf(first, generation));
            ASSERT_EQ(get(keyOf(first + kRowsPerCommit - 1)),
                      valueOf(first + kRowsPerCommit - 1, generation));
            const int earlier = (first * 7) % (first + 1);
            ASSERT_EQ(get(keyOf(earlier)), valueOf(earlier, generation));
        }
    }
    checkpointer->waitIdle();
    EXPECT_GE(checkpointer->getRounds(), 3u);
    EXPECT_GT(stage::localStorageLogPagesWritten(), 10L * stage::LogCheckpointer::kDefaultThresholdPages);
    // A last round folds in all that is left: the next commit starts the log again.
    checkpointer->request();
    checkpointer->waitIdle();
    ASSERT_TRUE(commitRows(0, kRowsPerCommit, kGenerations - 1));
    EXPECT_LT(stage::localStorageLogPages(), stage::LogCheckpointer::kDefaultThresholdPages / 4);

    stage::localStorageFree();
    EXPECT_EQ(logSize(), 0u) << "the clean close folded the log in";
    stage::localStorageInit(dbPath(), kKey);
    for (int row = 0; row < kRows; ++row) ASSERT_EQ(get(keyOf(row)), valueOf(row, kGenerations - 1)) << row;
}

// The store is closed at once after a round was asked for (or the log crossed the threshold), so the
// close finds the checkpoint starting, running or done; each time the checkpointer stops first and
// the close leaves the whole record in the file and an empty log.
TEST_F(LogCheckpointerThreads, ClosingWhileACheckpointMayRunFoldsTheWholeLogIn) {
    constexpr int kRounds = 12, kRows = 60;
    for (int round = 0; round < kRounds; ++round) {
        stage::localStorageInit(dbPath(), kKey);
        ASSERT_TRUE(stage::localStorageIsOpen()) << "round " << round;
        stage::LogCheckpointer* checkpointer = stage::localStorageCheckpointer();
        ASSERT_NE(checkpointer, nullptr);
        // From a few pages to past the threshold, one row a commit.
        const int commits = 20 + round * 30;
        for (int i = 0; i < commits; ++i) ASSERT_TRUE(commitRows(i % kRows, 1, round * 1000 + i));
        if (round % 2 == 0) checkpointer->request();
        stage::localStorageFree();
        EXPECT_FALSE(stage::localStorageIsOpen());
        EXPECT_EQ(logSize(), 0u) << "round " << round;
        EXPECT_TRUE(dir.log().contains("database closed: ")) << "round " << round;

        stage::localStorageInit(dbPath(), kKey);
        for (int row = 0; row < kRows && row < commits; ++row) {
            const int last = row + ((commits - 1 - row) / kRows) * kRows;  // the row's last commit
            ASSERT_EQ(get(keyOf(row)), valueOf(row, round * 1000 + last))
                << "round " << round << " row " << row;
        }
        stage::localStorageFree();
    }
}

}  // namespace
