/*
 * Exercises the encrypted key/value store through its free functions: values by key, persistence,
 * the in-memory mode, the closed state, and what becomes of a file that can't be read. The store
 * is shared by the whole process, so a test opens it on a path in the fixture's temporary
 * directory and TearDown closes it again. Bad files are made with the SQLite API directly or by
 * damaging a closed store's bytes; the store is then opened over them. An unreadable file must
 * survive under another name with its bytes unchanged, while a log without a commit must not cause
 * that move.
 */
#include "stage/storage/LocalStorage.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The key an application would give; the engine layer knows none of its own.
constexpr const char* kKey = "an application's key";

class LocalStorageTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the database is closed by the time the temporary
    // directory goes away. Without it the open store would also carry over into the next test.
    void TearDown() override { stage::localStorageFree(); }

    std::string dbPath() const { return dir.path("game.db"); }
    // Closes before opening again, so values read afterwards have to come from the file and not
    // from the earlier connection.
    void reopen() {
        stage::localStorageFree();
        stage::localStorageInit(dbPath(), kKey);
    }
    // The "<absent>" marker keeps a missing key apart from a key stored with an empty value, which
    // comes back as "".
    std::string get(const std::string& key) {
        std::string value;
        return stage::localStorageGetItem(key, &value) ? value : "<absent>";
    }
    std::vector<fs::path> movedAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.root())) {
            // Searching backwards from position 0 can only match at position 0, so this is a
            // "starts with" test; game.db itself and game.db-wal don't match.
            if (entry.path().filename().string().rfind("game.db.unreadable-", 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }

    testsupport::TempDir dir;
};

// A database written by someone holding another key (or none).
void writeForeignDatabase(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The key has to be set before the first statement touches the file. With a null key the
    // result is an ordinary unencrypted SQLite database.
    if (key) sqlite3_key(db, key, static_cast<int>(std::string(key).size()));
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE data(key TEXT PRIMARY KEY,value TEXT);"
                           "INSERT INTO data VALUES('chips','424242');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(LocalStorageTest, StoresTextValuesByKey) {
    stage::localStorageInit(dbPath(), kKey);
    ASSERT_TRUE(stage::localStorageIsOpen());
    EXPECT_TRUE(dir.log().contains("Success initializing DB"));
    EXPECT_TRUE(dir.log().contains("Success in CREATE TABLE"));

    EXPECT_EQ(get("missing"), "<absent>");
    EXPECT_TRUE(dir.log().contains("Error in localStorage.getItem(), text is null"));

    stage::localStorageSetItem("war", "{\"a\":\"x\ny\"}\n");
    stage::localStorageSetItem("chips", "1");
    // A second write to the same key must replace the first value, so "2" is expected below.
    stage::localStorageSetItem("chips", "2");
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and the test would only store "a".
    std::string withNul("a\0b", 3);
    stage::localStorageSetItem("ver-k/x:y.z", withNul);
    stage::localStorageSetItem("empty", "");
    EXPECT_EQ(get("war"), "{\"a\":\"x\ny\"}\n");
    EXPECT_EQ(get("chips"), "2");
    EXPECT_EQ(get("ver-k/x:y.z"), withNul);
    EXPECT_EQ(get("empty"), "");

    stage::localStorageRemoveItem("chips");
    EXPECT_EQ(get("chips"), "<absent>");
    stage::localStorageClear();
    EXPECT_EQ(get("war"), "<absent>");
}

TEST_F(LocalStorageTest, KeepsValuesAcrossReopening) {
    stage::localStorageInit(dbPath(), kKey);
    ASSERT_TRUE(stage::localStorageSetItems({{"chips", "10000"}, {"gems", "10"}}));
    stage::localStorageSetItem("exp", "7");
    reopen();
    EXPECT_EQ(get("chips"), "10000");
    EXPECT_EQ(get("gems"), "10");
    EXPECT_EQ(get("exp"), "7");
}

TEST_F(LocalStorageTest, WithoutPathKeepsDatabaseInMemory) {
    stage::localStorageInit("", kKey);
    ASSERT_TRUE(stage::localStorageIsOpen());
    stage::localStorageSetItem("k", "v");
    EXPECT_EQ(get("k"), "v");
    // An untouched directory shows that the empty path really left nothing on disk.
    EXPECT_TRUE(fs::is_empty(dir.root()));
}

TEST_F(LocalStorageTest, ClosedStoreAnswersNothingAndLogsWrites) {
    // No init comes before this, so the store is closed. A single write reports its failure
    // through the log, the batch write through its return value.
    stage::localStorageSetItem("k", "v");
    EXPECT_TRUE(dir.log().contains("Error in localStorage.setItem()"));
    EXPECT_FALSE(stage::localStorageSetItems({{"k", "v"}}));
    EXPECT_EQ(get("k"), "<absent>");
}

TEST_F(LocalStorageTest, FileHoldsNoPlaintext) {
    stage::localStorageInit(dbPath(), kKey);
    stage::localStorageSetItems({{"chips", "9876543210"}, {"plainmarker", "visible-value-marker"}});
    auto check = [&](const std::string& when) {
        // Recent commits may be only in the write-ahead log while the store is open, so both files
        // are searched together.
        std::string bytes = testsupport::readFile(dbPath()) + testsupport::readFile(dbPath() + "-wal");
        // Searching empty contents would find no secret and pass without proving anything.
        ASSERT_FALSE(bytes.empty()) << when;
        // The first string is what an unencrypted SQLite file starts with; the others cover a
        // stored key, two values, the schema text and the encryption key itself.
        for (const std::string& secret :
             {std::string("SQLite format 3"), std::string("plainmarker"), std::string("visible-value-marker"),
              std::string("9876543210"), std::string("CREATE TABLE"), std::string(kKey)}) {
            EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " found " << when;
        }
    };
    // Checked twice because closing folds the log into the main file, so the bytes on disk differ
    // between the two moments.
    check("while open");
    stage::localStorageFree();
    check("after closing");
}

TEST_F(LocalStorageTest, DatabaseOfAnotherKeyIsMovedAsideAndANewOneStarted) {
    writeForeignDatabase(dbPath(), "NotTheKey123");
    // Taken before the store sees the file, to prove later that moving it aside changed no byte.
    std::string original = testsupport::readFile(dbPath());

    stage::localStorageInit(dbPath(), kKey);
    ASSERT_TRUE(stage::localStorageIsOpen());
    auto aside = movedAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].string(), stage::localStorageLastMovedAside());
    EXPECT_NE(aside[0].filename().string().find("game.db.unreadable-notadb-20"), std::string::npos);
    EXPECT_EQ(testsupport::readFile(aside[0].string()), original);
    EXPECT_TRUE(dir.log().contains("unreadable"));
    EXPECT_TRUE(dir.log().contains(aside[0].string()));

    EXPECT_EQ(get("chips"), "<absent>");
    stage::localStorageSetItem("chips", "5");
    // The replacement must open with the application's key: its value survives, no second file is
    // set aside, and the last moved path is empty again because this opening moved nothing.
    reopen();
    EXPECT_EQ(get("chips"), "5");
    EXPECT_EQ(movedAsideFiles().size(), 1u);
    EXPECT_EQ(stage::localStorageLastMovedAside(), "");
}

// One way to spoil a closed store's file. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores; the function is a plain pointer, so its
// lambda can't capture.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

class LocalStorageDamageTest : public LocalStorageTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(LocalStorageDamageTest, UnreadableFileIsKeptAsideNeverOverwritten) {
    stage::localStorageInit(dbPath(), kKey);
    stage::LocalStorageItems many;
    // 400 values of 100 bytes make at least 40,000 bytes, so the file is long enough for each cut
    // and for the scrambled range, which ends before byte 2248.
    for (int i = 0; i < 400; ++i) many.push_back({"key" + std::to_string(i), std::string(100, 'v')});
    ASSERT_TRUE(stage::localStorageSetItems(many));
    stage::localStorageFree();
    // A log left behind could still supply good copies of the damaged pages, so the test insists
    // that closing removed it.
    ASSERT_FALSE(fs::exists(dbPath() + "-wal"));

    GetParam().apply(dbPath());
    std::string damaged = testsupport::readFile(dbPath());

    stage::localStorageInit(dbPath(), kKey);
    ASSERT_TRUE(stage::localStorageIsOpen());
    auto aside = movedAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testsupport::readFile(aside[0].string()), damaged);
    // The new store starts empty; nothing is carried over from the damaged file.
    EXPECT_EQ(get("key1"), "<absent>");
    stage::localStorageSetItem("chips", "1");
    EXPECT_EQ(get("chips"), "1");
}

void truncateTo(const std::string& path, uintmax_t size) {
    fs::resize_file(path, size);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, LocalStorageDamageTest,
    ::testing::Values(
        Damage{"TruncatedInFirstPage", [](const std::string& p) { truncateTo(p, 100); }},
        Damage{"TruncatedToHalf", [](const std::string& p) { truncateTo(p, fs::file_size(p) / 2); }},
        Damage{"TruncatedByOnePage", [](const std::string& p) { truncateTo(p, fs::file_size(p) - 1024); }},
        Damage{"OverwrittenWithText",
               [](const std::string& p) { testsupport::writeFile(p, std::string(5000, 'x')); }},
        Damage{"PageScrambled",
               [](const std::string& p) {
                   std::string bytes = testsupport::readFile(p);
                   // XOR with a nonzero value changes each of these 100 bytes, while the file
                   // keeps its length, so only the contents can give the damage away.
                   for (size_t i = 2048 + 100; i < 2048 + 200; ++i)
                       bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
                   testsupport::writeFile(p, bytes);
               }},
        Damage{"PlainSqlite",
               [](const std::string& p) {
                   // The encrypted file has to go first, or SQLite would open it instead of
                   // creating a plain one.
                   fs::remove(p);
                   writeForeignDatabase(p, nullptr);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A store killed during its first save: the log has its header, or frames, but no commit. Nothing
// was ever saved, so the store opens as it is instead of being set aside as unreadable.
struct FirstSaveCut {
    const char* name;
    // Edits the log's bytes in memory, before they are written next to the store.
    void (*apply)(std::string& log);
};

class LocalStorageFirstSaveTest : public LocalStorageTest,
                                  public ::testing::WithParamInterface<FirstSaveCut> {};

TEST_P(LocalStorageFirstSaveTest, ALogWithoutACommitIsNoReasonToSetTheStoreAside) {
    // A keyed database in log mode, no table yet; its first transaction's log taken while it is open.
    const std::string source = dir.path("source.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    sqlite3_key(db, kKey, static_cast<int>(std::string(kKey).size()));
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr), SQLITE_OK);
    // In log mode the table's pages go to the -wal file, so this copy of the main file stays the
    // state before that transaction.
    const std::string before = testsupport::readFile(source);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE data(key TEXT PRIMARY KEY,value TEXT);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Must be read before the close: when the last connection closes, SQLite folds the log in and
    // deletes it.
    std::string log = testsupport::readFile(source + "-wal");
    sqlite3_close(db);
    // The log's header takes 32 bytes, so anything longer holds frame data for the cases to cut.
    ASSERT_GT(log.size(), 32u);
    GetParam().apply(log);
    testsupport::writeFile(dbPath(), before);
    testsupport::writeFile(dbPath() + "-wal", log);

    stage::localStorageInit(dbPath(), kKey);
    ASSERT_TRUE(stage::localStorageIsOpen());
    EXPECT_TRUE(movedAsideFiles().empty());
    EXPECT_EQ(stage::localStorageLastMovedAside(), "");
    // The store must also be usable after the cut log, with a new save that survives reopening.
    stage::localStorageSetItem("chips", "7");
    reopen();
    EXPECT_EQ(get("chips"), "7");
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, LocalStorageFirstSaveTest,
    ::testing::Values(FirstSaveCut{"OnlyTheLogsHeader", [](std::string& log) { log.resize(32); }},
                      FirstSaveCut{"FramesWithoutTheirCommit",
                                   [](std::string& log) {
                                       // Each frame's database size (bytes 4-7 of its header) is 0
                                       // until the transaction's last frame commits it.
                                       const size_t pageSize = (static_cast<unsigned char>(log[8]) << 24) |
                                                               (static_cast<unsigned char>(log[9]) << 16) |
                                                               (static_cast<unsigned char>(log[10]) << 8) |
                                                               static_cast<unsigned char>(log[11]);
                                       // Frames follow the 32-byte log header, each a 24-byte
                                       // header and one page, the page size being read big-endian
                                       // from bytes 8 to 11. With 4096-byte pages they start at
                                       // 32, 4152, 8272 and so on.
                                       for (size_t at = 32; at + 24 <= log.size(); at += 24 + pageSize)
                                           for (size_t i = 4; i < 8; ++i) log[at + i] = 0;
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });
