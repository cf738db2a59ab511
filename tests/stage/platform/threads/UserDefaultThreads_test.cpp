/*
 * Lets two threads read from the shared UserDefault instance while the test's own thread stores
 * 300 values and flushes after each tenth, then counts malformed reads and checks that the last
 * value is still there once the instance has been dropped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "stage/platform/UserDefault.h"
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
