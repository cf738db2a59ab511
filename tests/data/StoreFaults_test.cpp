/*
 * Tests what DataCenter and the storage layer do when the local files are damaged, locked or
 * written by two processes at once. A store that could not be opened, or was set aside, holds back
 * cloud saves until the start-up's cloud read answers, so that a fresh record does not overwrite
 * the player's own. Holder takes the database's write lock to make saves wait or fail, and forked
 * writers compete for the defaults file. Faults are put in place with the store closed, since the
 * checks are about what the next opening makes of them.
 */
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <brimvale/settings.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "DataFixture.h"
#include "data/DataCenter.h"

namespace fs = std::filesystem;

namespace {

class StoreFaultsTest : public datatest::DataFixture {
  protected:
    // Puts the wait for a lock back, as one test cuts it to 100 ms and later tests would otherwise
    // inherit that.
    void TearDown() override {
        stage::localStorageSetBusyTimeout(5000);
        DataFixture::TearDown();
    }
    // The store as a start finds it when "game.db" is what the fault makes of it.
    void breakStore(const std::string& fault) {
        // The store has to be closed before its file is replaced, or the open connection would go
        // on with the old one.
        stage::localStorageFree();
        const std::string path = stage::FileUtils::getInstance().getWritablePath() + "game.db";
        // A folder at the file's path cannot be opened as a database at all. The other fault is
        // 4,096 bytes that are no database, which can be moved out of the way.
        if (fault == "folder") {
            fs::create_directories(path);
        } else {
            testsupport::writeFile(path, std::string(4096, '\x7f'));
        }
        store()->open();
    }
    size_t cloudSaves() { return host->count("saveGameData"); }
};

// One kind of fault, how the cloud read ends, and whether saves go out afterwards.
struct HoldCase {
    const char* fault;   // "folder": cannot be opened; "damaged": set aside
    const char* answer;  // the start-up's cloud read: a record, "null", or "timeout"
    bool pushesAfter;
};

// An answer ends the hold whatever it contains: a full record, null, or one with chips alone. A
// timeout tells nothing about what the cloud has, so the hold then lasts for the rest of the run.
TEST_F(StoreFaultsTest, StoreThatIsNotThePlayersPushesNothingUntilTheCloudReadAnswers) {
    const HoldCase cases[] = {
        {"folder", R"({"chips":"777777","exp":"5","gems":"3","nbss":"0"})", true},
        {"folder", "null", true},
        {"folder", "timeout", false},
        {"damaged", R"({"chips":"777777","exp":"5","gems":"3","nbss":"0"})", true},
        {"damaged", R"({"chips":"1"})", true},
        {"damaged", "timeout", false},
    };
    int n = 0;
    for (const HoldCase& c : cases) {
        std::string what = std::string(c.fault) + " / " + c.answer;
        stage::localStorageFree();
        // A new folder each time, so a file set aside in one case is not found by the next.
        stage::FileUtils::getInstance().setWritablePath(dir.path("case" + std::to_string(n++)));
        breakStore(c.fault);
        host->clear();
        DataCenter dc;
        EXPECT_TRUE(dc.cloudPushesHeld()) << what;
        // Whatever runs before the cloud read answers: a fresh record must not reach the cloud.
        dc._read();
        dc.addChips(5);
        dc.awsSaveUserdata();
        EXPECT_EQ(cloudSaves(), 0u) << what;
        if (std::string(c.answer) == "timeout") {
            dc.cloudReadTimedOut();
            dc._read();
        } else {
            dc.readEx(datatest::parse(c.answer));
        }
        dc.awsSaveUserdata();
        // The chips added while held are applied at the load, and may push then.
        EXPECT_EQ(cloudSaves() > 0, c.pushesAfter) << what;
        EXPECT_EQ(dc.cloudPushesHeld(), !c.pushesAfter) << what;
    }
    EXPECT_TRUE(dir.log().contains("cloud read timed out: cloud saves stay held for this run"));
}

// The timeout keeps up a hold that is already there but must not begin one: with a healthy store
// the change is pushed as usual.
TEST_F(StoreFaultsTest, HealthyStoreNeverHoldsPushes) {
    DataCenter dc;
    EXPECT_FALSE(dc.cloudPushesHeld());
    dc.cloudReadTimedOut();
    dc._read();
    dc.addChips(5);
    EXPECT_EQ(cloudSaves(), 1u);
}

// In SQLite's write-ahead mode, commits stay in the -wal file until they are copied into the
// database. An empty database beside a log that is not empty may therefore have its only data in
// the log, and starting afresh over it would lose that.
TEST_F(StoreFaultsTest, EmptyDatabaseBesideItsLogIsSetAside) {
    stage::localStorageFree();
    const std::string log = "log of commits the empty file never received";
    testsupport::writeFile(dir.path("game.db"), "");
    testsupport::writeFile(dir.path("game.db-wal"), log);
    store()->open();
    ASSERT_TRUE(stage::localStorageIsOpen());
    const std::string aside = stage::localStorageLastMovedAside();
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(aside.find("emptywithlog"), std::string::npos);
    // The log moves with the database under the same new name and keeps its -wal ending and its
    // content.
    EXPECT_EQ(testsupport::readFile(aside + "-wal"), log);
    EXPECT_TRUE(dir.log().contains("empty file beside a non-empty log"));
    DataCenter dc;
    EXPECT_TRUE(dc.cloudPushesHeld()) << "the player's record is in the log set aside";
}

// Holds the store's write lock from another connection, as a second process would.
class Holder {
  public:
    // Opens without the create flag, so the store's file must exist already. The key has to be
    // given before the first statement, or SQLCipher cannot read the file.
    explicit Holder(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
        const char* key = brimvale::settings::kStoreKey;
        sqlite3_key(_db, key, static_cast<int>(std::strlen(key)));
    }
    // The thread still uses the connection for its COMMIT, so it is joined before the connection
    // is closed.
    ~Holder() {
        if (_release.joinable()) _release.join();
        sqlite3_close_v2(_db);
    }
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. False means
    // another connection has it.
    bool lock() { return sqlite3_exec(_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Call it once per Holder: assigning to a std::thread that is still joinable ends the process.
    void releaseAfter(std::chrono::milliseconds delay) {
        _release = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            sqlite3_exec(_db, "COMMIT;", nullptr, nullptr, nullptr);
        });
    }

  private:
    sqlite3* _db = nullptr;
    std::thread _release;
};

// The save blocks for about 300 ms and then goes through, so both memory and file show 10,000 + 5.
TEST_F(StoreFaultsTest, SaveWaitsForAnotherWriterToFinish) {
    store()->setIntegerForKey("transfers", 2);
    DataCenter dc;
    dc._read();
    Holder other(dir.path("game.db"));
    ASSERT_TRUE(other.lock());
    other.releaseAfter(std::chrono::milliseconds(300));
    dc.addChips(5);
    EXPECT_EQ(dc.getChips(), 10005);
    EXPECT_EQ(store()->getStringForKey("chips", ""), "10005");
}

// The lock is held past the shortened wait, so all four changes fail. Memory must not run ahead of
// the file: the balance stays at 10,000, nothing is sent, and the gift's flag is not set.
TEST_F(StoreFaultsTest, FailedLocalSaveChangesNothingAndSendsNothing) {
    store()->setIntegerForKey("transfers", 2);
    DataCenter dc;
    dc._read();
    host->clear();
    stage::localStorageSetBusyTimeout(100);
    Holder other(dir.path("game.db"));
    ASSERT_TRUE(other.lock());
    // Earlier saves logged their success, so the log is emptied before the check that no such line
    // appears.
    dir.log().clear();
    dc.addChips(5);
    EXPECT_EQ(dc.applyChange({"gift", "gift25", 100, 0, 0, {{"gift25", "true"}}, true}),
              ChangeStatus::Failed);
    EXPECT_FALSE(dc.subChips(10, true));
    dc.setDaliyBonusTime(1700000000);
    EXPECT_EQ(dc.getChips(), 10000);
    EXPECT_EQ(cloudSaves(), 0u);
    EXPECT_FALSE(dir.log().contains(">>info saved"));
    EXPECT_TRUE(dir.log().contains("local save failed"));
    EXPECT_FALSE(defaults()->hasKey("gift25")) << "what it would have bought is not handed out";
    // Lets go of the lock without delay; the destructor waits for the thread.
    other.releaseAfter(std::chrono::milliseconds(0));
}

// Two processes on one folder flush their defaults at the same time.
TEST_F(StoreFaultsTest, TwoProcessesFlushingDefaultsNeverLeaveAnEmptyFile) {
    stage::localStorageFree();
    dir.stopLogCapture();
    const std::string path = stage::UserDefault::getInstance()->getFilePath();
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == 0) {
            stage::Log::setStderrEnabled(false);
            stage::UserDefault* mine = stage::UserDefault::getInstance();
            for (int i = 0; i < 300; ++i) {
                mine->setIntegerForKey("writer" + std::to_string(w), i);
                mine->setBoolForKey("flag", true);
                // A failed flush ends the writer with code 2, which the parent's check of the exit
                // status turns into a failure.
                if (!mine->flush()) _exit(2);
            }
            _exit(0);
        }
    }
    bool neverEmpty = true;
    for (int polls = 0; polls < 2000; ++polls) {
        std::error_code ec;
        // A file that is missing for a moment does not count as empty: on an error file_size gives
        // the largest value, not 0.
        if (fs::exists(path, ec) && fs::file_size(path, ec) == 0) neverEmpty = false;
        int status = 0;
        if (waitpid(writers[0], &status, WNOHANG) != 0 && waitpid(writers[1], &status, WNOHANG) != 0) break;
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_TRUE(neverEmpty);
    // Drops the instance held in memory, so the flag below is read from the file the writers left.
    stage::UserDefault::reset();
    EXPECT_TRUE(defaults()->getBoolForKey("flag", false)) << "the next start finds the flags";
    // Neither temporary files nor copies set aside as unreadable may remain once both writers are
    // done.
    for (const auto& entry : fs::directory_iterator(dir.root())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    }
}

}  // namespace
