#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "stage/platform/UserDefault.h"
#include "tests/support/Shell.h"
#include "tests/support/TempDir.h"

using stage::UserDefault;

// Workers read values while the main thread stores and flushes them.
TEST(UserDefaultThreads, WorkersReadWhileTheMainThreadWritesAndFlushes) {
    testsupport::TempDir temp{"userdefault-threads"};  // the writable folder, where flush writes
    UserDefault::setFilePath("");
    UserDefault* defaults = UserDefault::getInstance();
    const std::string key =
        "ver-w2-cur"
        "file:///packages/w2.zip";
    // Stored before the readers start: their fallback "none" lacks the leading 'v' and would count
    // as a bad read.
    defaults->setStringForKey(key, "v0");

    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    auto reader = [&] {
        while (!done) {
            std::string version = UserDefault::getInstance()->getStringForKey(key, "none");
            if (version.size() < 2 || version[0] != 'v') ++badReads;
            UserDefault::getInstance()->getBoolForKey("ver-w2-cur", false);
        }
    };
    std::thread first(reader), second(reader);
    for (int i = 1; i <= 300; ++i) {
        defaults->setStringForKey(key, "v" + std::to_string(i));
        defaults->setBoolForKey("ver-w2-cur", true);
        if (i % 10 == 0) {
            EXPECT_TRUE(defaults->flush());
        }
    }
    done = true;
    first.join();
    second.join();
    EXPECT_EQ(badReads, 0);
    // The flush at i = 300 wrote v300, so a new instance can read it back.
    UserDefault::reset();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(key), "v300");
}

namespace {

std::string payloadOf(int round) {
    return std::string(100 + round, static_cast<char>('a' + round % 26));
}

}  // namespace

// The writer thread batches what the main thread asks to write soon while the main thread also
// writes at once, reads its own changes back and reloads the file; workers read throughout and never
// see a counter go back. The file ends with the last values, in fewer writes than changes.
TEST(UserDefaultThreads, TheWriterBatchesWhileTheMainThreadSetsFlushesAndReads) {
    testsupport::TempDir temp{"userdefault-writer"};
    const std::string file = temp.path("defaults.xml");
    UserDefault::setFilePath(file);
    UserDefault* defaults = UserDefault::getInstance();
    const unsigned writesBefore = defaults->getWritesMade();

    std::atomic<bool> done{false};
    std::atomic<int> backwards{0}, torn{0};
    auto reader = [&] {
        int last = 0;
        while (!done) {
            UserDefault* shared = UserDefault::getInstance();
            const int counter = shared->getIntegerForKey("counter", 0);
            if (counter < last) ++backwards;
            last = counter;
            const std::string payload = shared->getStringForKey("payload", "");
            if (!payload.empty() && payload.find_first_not_of(payload[0]) != std::string::npos) ++torn;
        }
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i) readers.emplace_back(reader);

    // A change every 3 ms for about five batches: the writer also writes while the main thread
    // changes values, not only when it is waited for.
    constexpr int kRounds = 400;
    int flushes = 0, resets = 0;
    for (int round = 1; round <= kRounds; ++round) {
        defaults->setIntegerForKey("counter", round);
        defaults->setStringForKey("payload", payloadOf(round));
        ASSERT_TRUE(defaults->flushSoon());
        ASSERT_EQ(defaults->getIntegerForKey("counter"), round);
        if (round % 37 == 0) {
            ASSERT_TRUE(defaults->flush());
            ++flushes;
        }
        if (round % 101 == 0) {
            // Waits for the write asked for, then reads the file: nothing asked for is lost.
            UserDefault::reset();
            ++resets;
            ASSERT_EQ(defaults->getIntegerForKey("counter"), round);
            ASSERT_EQ(defaults->getStringForKey("payload"), payloadOf(round));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    defaults->waitForWrites();
    done = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(torn, 0);
    // Each flush() writes once and each reset() at most once more; the rest are the writer's batches.
    const unsigned writes = defaults->getWritesMade() - writesBefore;
    EXPECT_GT(writes, static_cast<unsigned>(flushes + resets)) << "the writer wrote batches of its own";
    EXPECT_LT(writes, static_cast<unsigned>(kRounds) / 4) << "batched, not one write a change";

    UserDefault::reset();
    EXPECT_EQ(defaults->getIntegerForKey("counter"), kRounds);
    EXPECT_EQ(defaults->getStringForKey("payload"), payloadOf(kRounds));
    UserDefault::setFilePath("");
}

// A process that ends with writes only asked for (waiting out their batch, or being written) leaves
// the file with its last values: the defaults' close at exit makes the write and ends the writer.
TEST(UserDefaultThreads, AProcessEndingWithWritesAskedForLeavesTheLastValuesInTheFile) {
    for (const char* mode : {"pending", "flushed", "writing"}) {
        SCOPED_TRACE(mode);
        testsupport::TempDir temp{"userdefault-exit"};
        const std::string file = temp.path("defaults.xml");
        const std::string command = testsupport::shellQuote(USERDEFAULT_EXIT_CHILD) + " " +
                                    testsupport::shellQuote(file) + " " + mode;
        ASSERT_EQ(std::system(command.c_str()), 0) << "the child ended cleanly (no sanitizer report)";
        ASSERT_TRUE(std::filesystem::exists(file));
        UserDefault::setFilePath(file);
        UserDefault* defaults = UserDefault::getInstance();
        EXPECT_EQ(defaults->getIntegerForKey("counter", -1), 200);
        EXPECT_EQ(defaults->getStringForKey("payload"), payloadOf(200));
        EXPECT_FALSE(defaults->getBoolForKey("odd", true));
        UserDefault::setFilePath("");
    }
}
