/*
 * Exercises UserDefault, a key and value store held in memory and saved as an XML file, on a
 * temporary writable folder. Setters change memory, flush() writes at once and flushSoon() leaves
 * the write to another thread; reset() drops the state in memory and reads the file again, so the
 * tests use it in place of a restart. A file that cannot be read is moved aside where possible and
 * logged, and the fixture's captured log shows what the store reported. One test forks a child and
 * kills it to check that saved files stay whole.
 */
#include "stage/platform/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using stage::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    // The sink is added before setFilePath(""), which goes back to the default file in the
    // writable folder and reads it, so complaints about loading are caught. The writable path has
    // to be set before that as well.
    void SetUp() override {
        stage::FileUtils::getInstance().setWritablePath(root.string());
        capture = std::make_shared<stage::CaptureLogSink>();
        stage::Log::addSink(capture);
        UserDefault::setFilePath("");
    }
    void TearDown() override { stage::Log::removeSink(capture); }
    fs::path file() const { return root / UserDefault::FILE_NAME; }
    // Directory order is unspecified, so callers may count these paths or search them, but not
    // take the last as the newest.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().rfind("UserDefault.xml.corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    // Asked for again at each use, as reset() and setFilePath() come between uses and a kept
    // pointer could go stale.
    static UserDefault* ud() { return UserDefault::getInstance(); }

    testsupport::TempDir temp{"userdefault", testsupport::TempDir::Writable::No};
    const std::filesystem::path root = temp.root();
    std::shared_ptr<stage::CaptureLogSink> capture;
};

std::string allBytes() {
    std::string bytes;
    // The counter is an int because a char type would wrap before 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
    return bytes;
}

TEST_F(UserDefaultTest, LivesInTheWritablePath) {
    EXPECT_EQ(ud()->getFilePath(), file().string());
    ud()->setBoolForKey("music_on", false);
    ASSERT_TRUE(ud()->flush());
    EXPECT_TRUE(fs::is_regular_file(file()));

    fs::path other = root / "other";
    stage::FileUtils::getInstance().setWritablePath(other.string());
    // After reset() the store follows the new writable folder; the true default below then proves
    // that the saved false stayed in the old file.
    UserDefault::reset();
    EXPECT_EQ(ud()->getFilePath(), (other / UserDefault::FILE_NAME).string());
    EXPECT_TRUE(ud()->getBoolForKey("music_on", true));  // a fresh file

    UserDefault::setFilePath((root / "explicit.xml").string());
    ud()->setIntegerForKey("reboots", 3);
    ASSERT_TRUE(ud()->flush());
    EXPECT_TRUE(fs::is_regular_file(root / "explicit.xml"));
    stage::FileUtils::getInstance().setWritablePath(root.string());
}

TEST_F(UserDefaultTest, EveryTypeRoundTripsThroughTheFileIncludingExtremes) {
    const int intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();
    const int64_t bigMax = std::numeric_limits<int64_t>::max(), bigMin = std::numeric_limits<int64_t>::min();
    const float floatMax = std::numeric_limits<float>::max(),
                floatTiny = std::numeric_limits<float>::denorm_min();
    // 0.1 + 0.2 gives 0.30000000000000004, which needs 17 significant digits; a shorter text form
    // would read back as another number.
    const double doubleMax = std::numeric_limits<double>::max(), doubleTiny = 0.1 + 0.2;
    // An XML file easily spoils such texts: readers turn literal line breaks and tabs in an
    // attribute into blanks, markup characters need escaping, and NUL is not allowed even as a
    // character reference.
    const std::string strings[] = {
        "",
        "{\"path\":\"/a/b.png\",\"ts\":12}\n",
        "quotes \" ' and <tags> & &amp; ]]> entities",
        "lines\nand\r\nreturns\rand\ttabs",
        "  leading and trailing blanks  ",
        "unicode \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb0",
        allBytes(),  // includes NUL and bytes that are not UTF-8
        std::string(100000, 'x'),
    };
    ud()->setBoolForKey("t", true);
    ud()->setBoolForKey("f", false);
    ud()->setIntegerForKey("int-max", intMax);
    ud()->setIntegerForKey("int-min", intMin);
    ud()->setLargeIntegerForKey("big-max", bigMax);
    ud()->setLargeIntegerForKey("big-min", bigMin);
    ud()->setFloatForKey("float-max", floatMax);
    ud()->setFloatForKey("float-tiny", floatTiny);
    ud()->setFloatForKey("float-neg", -0.1f);
    ud()->setDoubleForKey("double-max", doubleMax);
    ud()->setDoubleForKey("double-sum", doubleTiny);
    for (size_t i = 0; i < std::size(strings); ++i)
        ud()->setStringForKey("s" + std::to_string(i), strings[i]);
    // Keys carry product ids, URLs and host-given ids.
    ud()->setStringForKey("ver-w2-cur:https://pkg.example/a b/w2.zip?x=\"1\"&y=<2>", "1.2");
    ud()->setStringForKey(allBytes(), "any key");
    ASSERT_TRUE(ud()->flush());
    UserDefault::reset();

    EXPECT_TRUE(ud()->getBoolForKey("t"));
    EXPECT_FALSE(ud()->getBoolForKey("f", true));
    EXPECT_EQ(ud()->getIntegerForKey("int-max"), intMax);
    EXPECT_EQ(ud()->getIntegerForKey("int-min"), intMin);
    EXPECT_EQ(ud()->getLargeIntegerForKey("big-max"), bigMax);
    EXPECT_EQ(ud()->getLargeIntegerForKey("big-min"), bigMin);
    EXPECT_EQ(ud()->getFloatForKey("float-max"), floatMax);
    EXPECT_EQ(ud()->getFloatForKey("float-tiny"), floatTiny);
    EXPECT_EQ(ud()->getFloatForKey("float-neg"), -0.1f);
    EXPECT_EQ(ud()->getDoubleForKey("double-max"), doubleMax);
    EXPECT_EQ(ud()->getDoubleForKey("double-sum"), doubleTiny);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(ud()->getStringForKey("s" + std::to_string(i), "default"), strings[i]) << "string " << i;
    EXPECT_EQ(ud()->getStringForKey("ver-w2-cur:https://pkg.example/a b/w2.zip?x=\"1\"&y=<2>"), "1.2");
    EXPECT_EQ(ud()->getStringForKey(allBytes()), "any key");
    EXPECT_TRUE(ud()->hasKey("s0"));  // an empty string is a value, not a missing key
    EXPECT_FALSE(capture->contains("userdefault"));
}

TEST_F(UserDefaultTest, MissingOrUnreadableValuesGiveTheDefault) {
    EXPECT_FALSE(ud()->getBoolForKey("none"));
    EXPECT_TRUE(ud()->getBoolForKey("none", true));
    EXPECT_EQ(ud()->getIntegerForKey("none"), 0);
    EXPECT_EQ(ud()->getIntegerForKey("platform", -1), -1);
    EXPECT_EQ(ud()->getLargeIntegerForKey("none"), 0);
    EXPECT_EQ(ud()->getLargeIntegerForKey("none", -5), -5);
    EXPECT_EQ(ud()->getFloatForKey("none"), 0.0f);
    EXPECT_EQ(ud()->getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(ud()->getDoubleForKey("none"), 0.0);
    EXPECT_EQ(ud()->getDoubleForKey("none", 2.5), 2.5);
    EXPECT_EQ(ud()->getStringForKey("none"), "");
    EXPECT_EQ(ud()->getStringForKey("sst", "0"), "0");

    // Values are converted when they are read: abc is no number, so the caller's 7 comes back,
    // while 9999999999 exceeds the int limit of 2147483647 but still fits the 64-bit, string and
    // double getters.
    ud()->setStringForKey("text", "abc");
    ud()->setLargeIntegerForKey("big", 9999999999LL);
    EXPECT_EQ(ud()->getIntegerForKey("text", 7), 7);
    EXPECT_FALSE(ud()->getBoolForKey("text", false));
    EXPECT_EQ(ud()->getIntegerForKey("big", 7), 7);  // out of int range
    EXPECT_EQ(ud()->getLargeIntegerForKey("big"), 9999999999LL);
    EXPECT_EQ(ud()->getStringForKey("big"), "9999999999");
    EXPECT_EQ(ud()->getDoubleForKey("big"), 9999999999.0);
}

TEST_F(UserDefaultTest, OnlyFlushedValuesPersistAndDeletesPersistToo) {
    ud()->setIntegerForKey("hometimer", 2);
    ud()->setStringForKey("uuid", "abc");
    ASSERT_TRUE(ud()->flush());
    ud()->setIntegerForKey("hometimer", 3);
    // reset() does not save: the 3 set just before is lost and the flushed 2 comes back.
    UserDefault::reset();
    EXPECT_EQ(ud()->getIntegerForKey("hometimer"), 2);

    ud()->deleteValueForKey("uuid");
    EXPECT_FALSE(ud()->hasKey("uuid"));
    ASSERT_TRUE(ud()->flush());
    UserDefault::reset();
    EXPECT_EQ(ud()->getStringForKey("uuid", "gone"), "gone");
    EXPECT_EQ(ud()->getIntegerForKey("hometimer"), 2);
}

struct CorruptCase {
    const char* name;
    std::string bytes;
};

TEST_F(UserDefaultTest, UnreadableFileIsKeptAsideLoggedAndNeverOverwritten) {
    // The binary case passes its length, 13, because it starts with NUL and would otherwise be
    // read as empty. The last three are well-formed XML that breaks the store's own format: a
    // wrong root, no value, and 0g, where g is no hex digit.
    const CorruptCase cases[] = {
        {"truncated", "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n  <entry key=\"a\" val"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe garbage \x01", 13)},
        {"other root", "<?xml version=\"1.0\"?><settings><entry key=\"a\" value=\"1\"/></settings>"},
        {"entry without value", "<userDefaultRoot><entry key=\"a\"/></userDefaultRoot>"},
        {"bad hex", "<userDefaultRoot><entry key=\"a\" value-hex=\"0g\"/></userDefaultRoot>"},
    };
    size_t kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeFile(file(), c.bytes);
        capture->clear();
        UserDefault::reset();
        // The log is checked before ud() is called, since reset() itself reads the file.
        EXPECT_TRUE(capture->contains("userdefault: " + file().string() + " is unreadable")) << c.name;
        EXPECT_FALSE(ud()->hasKey("a"));
        EXPECT_FALSE(fs::exists(file()));
        auto aside = asideFiles();
        // One more copy per round: cases that fall in the same second must still get names of
        // their own.
        ASSERT_EQ(aside.size(), ++kept);
        // The newest copy holds exactly the bad bytes; earlier ones are untouched.
        bool found = false;
        for (const auto& path : aside) found = found || testsupport::readFile(path) == c.bytes;
        EXPECT_TRUE(found);
        EXPECT_TRUE(capture->contains("kept as"));

        ud()->setIntegerForKey("fresh", 1);
        ASSERT_TRUE(ud()->flush());
        UserDefault::reset();
        EXPECT_EQ(ud()->getIntegerForKey("fresh"), 1);
    }
    EXPECT_EQ(asideFiles().size(), std::size(cases));
}

TEST_F(UserDefaultTest, FileThatCannotBeOpenedIsKeptAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // The content is valid, so only the missing permission can make it unreadable. Renaming needs
    // rights on the folder rather than the file, which is why moving it aside still works.
    testsupport::writeFile(file(), "<userDefaultRoot><entry key=\"a\" value=\"1\"/></userDefaultRoot>");
    ::chmod(file().c_str(), 0);
    UserDefault::reset();
    EXPECT_TRUE(capture->contains("cannot be opened"));
    EXPECT_EQ(asideFiles().size(), 1u);
}

// A file in a folder where nothing can be renamed (the process pseudo-files) is unreadable here and
// cannot be moved aside: flushes then refuse rather than write over it.
TEST_F(UserDefaultTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    UserDefault::setFilePath("/proc/self/status");
    EXPECT_TRUE(capture->contains("cannot be moved aside"));
    EXPECT_FALSE(ud()->hasKey("Name"));
    ud()->setIntegerForKey("reboots", 1);
    EXPECT_FALSE(ud()->flush());
    EXPECT_FALSE(ud()->flushSoon()) << "nor later";
    EXPECT_TRUE(capture->contains("not saving over the unreadable /proc/self/status; move it away first"));
    EXPECT_EQ(ud()->getIntegerForKey("reboots"), 1);  // still usable in memory
}

// A child process flushes in a loop and is killed at random moments: every reopen must read a whole,
// consistent file whose counter never goes backwards.
TEST_F(UserDefaultTest, FlushSurvivesBeingKilledAtAnyMoment) {
    int64_t lastCounter = -1;
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault::reset();
            // No exit condition: the child must not fall back into the test runner, and SIGKILL
            // alone ends it.
            for (int64_t counter = ud()->getLargeIntegerForKey("counter", 0) + 1;; ++counter) {
                // Length and letter follow from the counter, so the parent can rebuild the text:
                // counter 27 gives 2027 times b.
                std::string payload(2000 + counter % 3000, static_cast<char>('a' + counter % 26));
                ud()->setStringForKey("payload", payload);
                ud()->setLargeIntegerForKey("counter", counter);
                ud()->setIntegerForKey("length", static_cast<int>(payload.size()));
                ud()->flush();
            }
        }
        // Only matters until the first save, when there is no file to read yet; ten seconds bound
        // the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(file()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Repeatable delays spread from 0.5 to just under 20.5 ms: round 0 waits 500 microseconds,
        // round 1 8419, round 3 4257.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + (round * 7919) % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        capture->clear();
        UserDefault::reset();
        EXPECT_FALSE(capture->contains("unreadable")) << "round " << round;
        int64_t counter = ud()->getLargeIntegerForKey("counter", -1);
        std::string payload = ud()->getStringForKey("payload");
        // Equal is allowed, since a child may be killed before its first save of the round; a
        // smaller number would mean a saved state was lost.
        ASSERT_GE(counter, lastCounter) << "round " << round;
        // The three values were set for one flush, so a mismatch would show a file mixed from two
        // saves.
        ASSERT_EQ(static_cast<int>(payload.size()), ud()->getIntegerForKey("length", -1));
        EXPECT_EQ(payload, std::string(2000 + counter % 3000, static_cast<char>('a' + counter % 26)));
        lastCounter = counter;
    }
    EXPECT_GT(lastCounter, 0);
    EXPECT_TRUE(asideFiles().empty());
}

}  // namespace

namespace {

// Changes flushed soon are written by the writer thread, many in one write; a flush() writes at once
// and takes what was waiting along.
TEST_F(UserDefaultTest, FlushSoonWritesManyChangesInOneWriteOffTheCallersThread) {
    const unsigned before = ud()->getWritesMade();
    for (int i = 1; i <= 50; ++i) {
        ud()->setIntegerForKey("counter", i);
        EXPECT_TRUE(ud()->flushSoon());
    }
    // Needed before counting and before reset(): the writer thread may still hold changes that are
    // not in the file.
    ud()->waitForWrites();
    const unsigned writes = ud()->getWritesMade() - before;
    EXPECT_GE(writes, 1u);
    EXPECT_LT(writes, 50u) << "batched, not one write a change";
    UserDefault::reset();  // read back from the file
    EXPECT_EQ(ud()->getIntegerForKey("counter"), 50);

    ud()->setStringForKey("soon", "later");
    ASSERT_TRUE(ud()->flushSoon());
    // This key gets no flushSoon() of its own; the flush() below has to write it together with the
    // waiting one.
    ud()->setStringForKey("now", "at once");
    const unsigned beforeFlush = ud()->getWritesMade();
    ASSERT_TRUE(ud()->flush());
    // Gives a leftover request the chance to make a second write, which the count of exactly one
    // would then expose.
    ud()->waitForWrites();
    EXPECT_EQ(ud()->getWritesMade() - beforeFlush, 1u) << "the flush carried the waiting change too";
    UserDefault::reset();
    EXPECT_EQ(ud()->getStringForKey("soon"), "later");
    EXPECT_EQ(ud()->getStringForKey("now"), "at once");
}

}  // namespace
