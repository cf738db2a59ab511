/*
 * Checks that commits only append to the write-ahead log and that a separate checkpointer folds it
 * into the database once enough pages have gathered. Because that work runs on its own thread, the
 * tests call waitIdle before reading its counters. The last test drives a checkpointer directly,
 * with a null connection and a threshold of 10 pages.
 */
#include "stage/storage/LogCheckpointer.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <string>

#include "stage/storage/LocalStorage.h"
#include "tests/support/TempDir.h"

namespace {

// The key an application would give; the engine layer knows none of its own.
constexpr const char* kKey = "an application's key";

class LogCheckpoints : public ::testing::Test {
  protected:
    void TearDown() override { stage::localStorageFree(); }
    std::string dbPath() const { return dir.path("game.db"); }
    // One commit of a value big enough to take a page of its own.
    static void commit(int i) {
        // The keys repeat after 50 commits and the letters after 26, so later commits overwrite
        // earlier values and the expected content follows from the number alone.
        stage::localStorageSetItem("k" + std::to_string(i % 50),
                                   std::string(900, static_cast<char>('a' + i % 26)));
    }
    static std::string pragma(const char* sql) {
        // Stays null if preparing fails, which sqlite3_finalize accepts; the result is then an
        // empty string.
        sqlite3_stmt* stmt = nullptr;
        std::string text;
        // Asks on the store's own handle, since the automatic checkpoint setting belongs to a
        // connection and not to the file.
        if (sqlite3_prepare_v2(stage::localStorageHandle(), sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return text;
    }
    testsupport::TempDir dir;
};

TEST_F(LogCheckpoints, CommitsNeverFoldTheLogThemselvesAThreadOfItsOwnDoes) {
    stage::localStorageInit(dbPath(), kKey);
    ASSERT_TRUE(stage::localStorageIsOpen());
    EXPECT_EQ(pragma("PRAGMA wal_autocheckpoint;"), "0") << "the main connection's commits only append";
    stage::LogCheckpointer* checkpointer = stage::localStorageCheckpointer();
    ASSERT_NE(checkpointer, nullptr);

    for (int i = 0; i < 20; ++i) commit(i);
    checkpointer->waitIdle();
    EXPECT_EQ(checkpointer->getRounds(), 0u) << "below the threshold nothing is folded";
    const long written = stage::localStorageLogPagesWritten();
    EXPECT_GE(written, 20) << "each commit appends its pages";
    EXPECT_EQ(stage::localStorageLogPages(), written);

    for (int i = 100; i < 1000; ++i) commit(i);
    checkpointer->waitIdle();
    EXPECT_GE(checkpointer->getRounds(), 1u);
    EXPECT_GT(checkpointer->getPagesFolded(), 0);
    // Once all is folded in, the next commit starts the log again from its beginning. (A round is
    // asked for: the last commits may have left the log just under the threshold, unfolded.)
    checkpointer->request();
    // The fold must be finished before the next commit, or that commit would still append to the
    // old log.
    checkpointer->waitIdle();
    commit(1000);
    commit(1001);
    EXPECT_LT(stage::localStorageLogPages(), written) << "two commits' pages, fewer than the first twenty's";

    stage::localStorageFree();
    stage::localStorageInit(dbPath(), kKey);
    std::string value;
    ASSERT_TRUE(stage::localStorageGetItem("k49", &value));
    // The last commit to k49 was 999, and 999 % 26 is 11, so the value is all 'l'. For k1 it was
    // 1001, giving 13 and 'n'.
    EXPECT_EQ(value, std::string(900, static_cast<char>('a' + 999 % 26)));
    ASSERT_TRUE(stage::localStorageGetItem("k1", &value));
    EXPECT_EQ(value, std::string(900, static_cast<char>('a' + 1001 % 26)));
}

TEST_F(LogCheckpoints, InMemoryAndReadOnlyStoresHaveNone) {
    stage::localStorageInit("", kKey);
    EXPECT_EQ(stage::localStorageCheckpointer(), nullptr);
    stage::localStorageFree();
    stage::localStorageInit(dbPath(), kKey);
    // Puts a real store on disk for the read-only opening that follows.
    commit(1);
    stage::localStorageFree();
    ASSERT_TRUE(stage::localStorageInitReadOnly(dbPath(), kKey));
    EXPECT_EQ(stage::localStorageCheckpointer(), nullptr);
}

TEST(LogCheckpointer, WithoutAConnectionItStillAnswersAndStops) {
    stage::LogCheckpointer checkpointer([] { return static_cast<sqlite3*>(nullptr); }, 10);
    checkpointer.noteLogPages(9);
    checkpointer.waitIdle();
    EXPECT_EQ(checkpointer.getRounds(), 0u);
    // Reaching the threshold exactly is enough to start a round, 9 pages were not. The round
    // counts even though the null connection leaves nothing to fold.
    checkpointer.noteLogPages(10);
    checkpointer.waitIdle();
    EXPECT_EQ(checkpointer.getRounds(), 1u);
    EXPECT_EQ(checkpointer.getPagesFolded(), 0);
}

}  // namespace
