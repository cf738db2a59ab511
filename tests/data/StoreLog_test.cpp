#include <gtest/gtest.h>

#include <filesystem>

#include "DataFixture.h"
#include "data/DataCenter.h"

namespace fs = std::filesystem;

// The store's log: folded into the database at a clean close, and a log whose first frame is damaged
// (SQLite then ignores all of it) read as what it is, a player record lost, not as a new player.

namespace {

constexpr int kChanges = 36;

class StoreLogTest : public datatest::DataFixture {
  protected:
    std::string db() const { return dir.path("game.db"); }
    static uintmax_t size(const std::string& path) {
        std::error_code ec;
        const uintmax_t bytes = fs::file_size(path, ec);
        return ec ? 0 : bytes;
    }
    // A player with a few dozen changes, as a short player's store holds them.
    void play() {
        DataCenter dc;
        dc._read();
        for (int i = 0; i < kChanges; ++i) {
            LedgerChange change;
            change.reason = "console";
            change.chips = 111111;
            dc.applyChange(change);
        }
    }
};

TEST_F(StoreLogTest, ACleanCloseFoldsTheLogIntoTheDatabase) {
    play();
    ASSERT_GT(size(db() + "-wal"), 0u) << "the changes are in the log while the store is open";
    store()->close();
    EXPECT_EQ(size(db() + "-wal"), 0u);
    EXPECT_GT(size(db()), 4096u);
    // The database file alone holds the record.
    const std::string alone = dir.path("alone");
    fs::create_directories(alone);
    fs::copy_file(db(), alone + "/game.db");
    stage::FileUtils::getInstance().setWritablePath(alone + "/");
    store()->open();
    EXPECT_EQ(store()->getStringForKey("chips", ""), std::to_string(10000 + kChanges * 111111));
}

struct DamagedCase {
    const char* what;
    const char* cloud;  // the start-up's cloud read answers this
    const char* chipsAfter;
};

TEST_F(StoreLogTest, ADamagedFirstLogFrameIsSetAsideAndNoNewPlayerIsWrittenBeforeTheCloudAnswers) {
    const DamagedCase cases[] = {
        {"with a cloud copy", R"({"chips":"4040334","exp":"90","gems":"12","nbss":"0","ots":"90"})",
         "4040334"},
        {"without one", "null", "10000"},
    };
    int n = 0;
    for (const DamagedCase& c : cases) {
        // The store as a kill leaves it: the record in the log only.
        const std::string folder = dir.path("case" + std::to_string(n++));
        stage::localStorageFree();
        stage::FileUtils::getInstance().setWritablePath(folder + "/");
        store()->open();
        play();
        const std::string killed = folder + "/game.db";
        const std::string copy = folder + "/copy";
        fs::create_directories(copy);
        fs::copy_file(killed, copy + "/game.db");
        fs::copy_file(killed + "-wal", copy + "/game.db-wal");
        stage::localStorageFree();
        // A byte of the first frame's page (after the log's 32-byte header and the frame's 24).
        std::string log = testsupport::readFile(copy + "/game.db-wal");
        ASSERT_GT(log.size(), 100u) << c.what;
        log[32 + 24 + 40] = static_cast<char>(log[32 + 24 + 40] ^ 0x5A);
        testsupport::writeFile(copy + "/game.db-wal", log);
        const std::string damagedDb = testsupport::readFile(copy + "/game.db");

        stage::FileUtils::getInstance().setWritablePath(copy + "/");
        store()->open();
        const std::string aside = stage::localStorageLastMovedAside();
        ASSERT_NE(aside.find("nothingwithlog"), std::string::npos) << c.what << ": " << aside;
        EXPECT_EQ(testsupport::readFile(aside), damagedDb) << c.what;
        EXPECT_EQ(testsupport::readFile(aside + "-wal"), log) << c.what;
        DataCenter dc;
        EXPECT_TRUE(dc.cloudPushesHeld()) << c.what;
        dc._read();
        EXPECT_FALSE(dc.isLoaded()) << c.what;
        EXPECT_EQ(store()->getStringForKey("chips", "<absent>"), "<absent>") << c.what;
        dc.readEx(datatest::parse(c.cloud));
        EXPECT_EQ(store()->getStringForKey("chips", "<absent>"), c.chipsAfter) << c.what;
        EXPECT_EQ(testsupport::readFile(aside + "-wal"), log) << c.what << ": still kept";
    }
    EXPECT_TRUE(dir.log().contains("no tables beside a non-empty log"));
}

}  // namespace
