/*
 * Checks how a downloaded package is unpacked, from the naming of single entries to the swap of
 * whole folders. The first test asks placeEntry where a name would go. The fixture tests install a
 * version, publish another and fetch it, then compare the stored files, defaults and log with what
 * was there before. The rule throughout is all or nothing: one refused entry rejects the whole
 * archive, and the earlier install stays in use.
 */
#include "download/PackageUnpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DownloadFixture.h"
#include "stage/platform/FileUtils.h"

namespace {

using fixtures::Calls;
using fixtures::ZipEntry;
namespace fs = std::filesystem;

// One entry name and the verdict on it; relative is the path inside the package folder and counts
// only when placed is true.
struct NameCase {
    std::string name;
    bool placed;
    std::string relative;
};

TEST(PackageEntryNames, OnlyNamesInsideThePackageFolderOrAtTheRootArePlaced) {
    // The package folder's prefix is stripped, so its own folder entry gives an empty path. The
    // name with a zero byte is built with its length, 13 characters of folder plus 6, because a
    // plain literal would end at that byte. The length limit is 512 for the whole name: 512 passes
    // and 513 does not.
    const NameCase cases[] = {
        {"ass-qdg-3-sd/3.plist", true, "3.plist"},
        {"ass-qdg-3-sd/sub/deep.png", true, "sub/deep.png"},
        {"ass-qdg-3-sd/", true, ""},
        {"root.png", true, "root.png"},
        {"..x.png", true, "..x.png"},  // only a whole ".." part climbs
        {"/etc/passwd", false, ""},
        {"../game.db", false, ""},
        {"ass-qdg-3-sd/../../game.db", false, ""},
        {"ass-qdg-3-sd/..", false, ""},
        {"ass-qdg-3-sd\\evil.png", false, ""},
        {"C:evil.png", false, ""},
        {"c:/evil.png", false, ""},
        {"ass-qdg-4-sd/4.plist", false, ""},  // another package
        {"sd/img_bg.jpg", false, ""},
        {"other/", false, ""},
        {"", false, ""},
        {std::string("ass-qdg-3-sd/a\0.png", 19), false, ""},
        {std::string(513, 'a'), false, ""},
        {std::string(512, 'a'), true, std::string(512, 'a')},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        std::string relative = "untouched";
        // The key "qdg-3-sd" stands for the folder "ass-qdg-3-sd", which is why the "ass-qdg-4-sd"
        // name is refused.
        EXPECT_EQ(PackageUnpacker::placeEntry(c.name, "qdg-3-sd", &relative), c.placed);
        if (c.placed) {
            EXPECT_EQ(relative, c.relative);
        }
    }
}

class HostileZipTest : public fixtures::DownloadFixture {};

// An archive to build, and a piece of the log line that must explain its refusal. No entries at
// all means that the published bytes are not a zip.
struct HostileZip {
    const char* what;
    std::vector<ZipEntry> entries;
    const char* reason;   // in the log
    bool damage = false;  // flip a byte of the stored "DAMAGE-ME" content
    bool truncate = false;
};

// Spoils a finished archive without rebuilding it. The flip turns 'D' (0x44) into 'd' (0x64),
// which keeps every offset but breaks the checksum; the text is found only if the entry was stored
// uncompressed. The cut drops the second half, and with it the central directory that a zip keeps
// at its end.
std::string damaged(std::string bytes, bool flip, bool cut) {
    if (flip) {
        size_t at = bytes.find("DAMAGE-ME");
        if (at != std::string::npos) bytes[at] ^= 0x20;
    }
    if (cut) bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST_F(HostileZipTest, EachIsRefusedWritesNothingOutsideAndLeavesTheEarlierInstallWhole) {
    DownloadSettings settings = DownloadManagerEx::getInstance()->getSettings();
    // Small enough for the 5000 byte entry to go over it, although that entry compresses to far
    // less. The cap is on unpacked size.
    settings.maxUnpackedBytes = 4096;
    DownloadManagerEx::getInstance()->setSettings(settings);
    // Several cases put a good "a.png" before the bad entry, so the refusal comes after a file
    // that could already have replaced the old one. In the link case, 0120777 is the Unix mode of
    // a symbolic link, shifted into the high 16 bits, and the entry's data is the link's target.
    std::vector<HostileZip> zips = {
        {"absolute name",
         {{"ass-qdg-3-sd/a.png", "new"}, {"/tmp/brimvale-evil.png", "x"}},
         "refused zip entry /tmp/brimvale-evil.png: an absolute name"},
        {"dot-dot",
         {{"ass-qdg-3-sd/a.png", "new"}, {"ass-qdg-3-sd/../game.db", "x"}},
         "refused zip entry ass-qdg-3-sd/../game.db: a \"..\" part"},
        {"backslash", {{"ass-qdg-3-sd\\..\\game.db", "x"}}, ": a backslash"},
        {"drive letter", {{"C:game.db", "x"}}, "refused zip entry C:game.db: a drive letter"},
        {"long name", {{"ass-qdg-3-sd/" + std::string(600, 'n'), "x"}}, ": a name too long"},
        {"another package",
         {{"ass-qdg-4-sd/4.plist", "x"}},
         "ass-qdg-4-sd/4.plist: a folder outside the package's"},
        {"the defaults",
         {{"ass-qdg-3-sd/a.png", "new"}, {"sub/UserDefault.xml", "x"}},
         "refused zip entry sub/UserDefault.xml: a folder outside the package's"},
        {"a link",
         {{"ass-qdg-3-sd/a.png", "/etc/passwd", false, 0120777ul << 16}},
         "refused zip entry ass-qdg-3-sd/a.png: a link"},
        {"crc error", {{"ass-qdg-3-sd/a.png", "DAMAGE-ME please", true}}, "can not read zip file", true},
        {"over the size cap", {{"ass-qdg-3-sd/a.png", std::string(5000, 'z')}}, "unpacks to more than 4096"},
        {"truncated archive",
         {{"ass-qdg-3-sd/a.png", "new"}, {"ass-qdg-3-sd/b.png", "more"}},
         "can not open downloaded zip file",
         false,
         true},
        {"not a zip", {}, "can not open downloaded zip file"},
        {"no files", {{"ass-qdg-3-sd/", ""}}, "holds no files"},
    };
    for (const HostileZip& hostile : zips) {
        SCOPED_TRACE(hostile.what);
        // The manager is a single shared instance, so what it remembers of one case must go before
        // the next.
        DownloadManagerEx::getInstance()->reset();
        logs->clear();
        defaults()->setIntegerForKey("auo", 1);
        install("1", {{"a.png", "old"}, {"keep.png", "kept"}});
        std::string bytes = hostile.entries.empty()
                                ? std::string("<html>not a zip</html>")
                                : damaged(zip(hostile.entries), hostile.damage, hostile.truncate);
        publish("2", bytes);
        // Taken after publishing and before the fetch, so any file added or removed by the fetch
        // shows up as a difference.
        std::vector<std::string> before = storedFiles();
        Calls calls = fetch();
        // The earlier install stands: the request succeeds with it, and nothing was written anywhere.
        EXPECT_EQ(calls.successes, 1);
        EXPECT_TRUE(logs->contains(hostile.reason)) << "expected: " << hostile.reason;
        EXPECT_TRUE(logs->contains("anyway") || logs->contains("already download assets"));
        EXPECT_EQ(storedFiles(), before);
        EXPECT_EQ(stage::FileUtils::getInstance().getStringFromFile(packageFile("a.png")), "old");
        EXPECT_EQ(stage::FileUtils::getInstance().getStringFromFile(packageFile("keep.png")), "kept");
        // Version "1" must stay recorded, or the old files would pass for the new version and the
        // update would not be tried again.
        EXPECT_EQ(defaults()->getStringForKey(installedVersionKey().c_str(), ""), "1");
        EXPECT_FALSE(defaults()->hasKey(pendingVersionKey())) << "downloaded again next time";
        EXPECT_FALSE(fs::exists("/tmp/brimvale-evil.png"));
    }
}

TEST_F(HostileZipTest, WithoutAnEarlierInstallARefusedPackageIsAFailure) {
    // The good entry comes first, so this also shows that no part of a refused package is left
    // behind.
    publish("2", zip({{"ass-qdg-3-sd/a.png", "new"}, {"../game.db", "x"}}));
    Calls calls = fetch();
    EXPECT_EQ(calls.failures, 1);
    EXPECT_EQ(calls.successes, 0);
    EXPECT_FALSE(fs::exists(packageFile("a.png")));
    EXPECT_FALSE(defaults()->getBoolForKey("ver-qdg-3-sd-cur", false));
}

TEST_F(HostileZipTest, AnUpdateReplacesThePackageWholeAndAnInterruptedSwapIsUndone) {
    install("1", {{"a.png", "old"}, {"gone.png", "only in the old version"}});
    PackageUnpacker unpacker(storage, kKey, 1 << 20);
    std::string zipFile = storage + "update.zip";
    // The temporary stream closes at the end of this statement, so the archive is completely on
    // disk before unpack reads it.
    std::ofstream(zipFile, std::ios::binary) << zip({{"ass-qdg-3-sd/a.png", "new"}});
    std::string reason;
    ASSERT_TRUE(unpacker.unpack(zipFile, &reason)) << reason;
    EXPECT_EQ(testsupport::readFile(packageFile("a.png")), "new");
    EXPECT_FALSE(fs::exists(packageFile("gone.png"))) << "no mix of old and new files";
    EXPECT_FALSE(fs::exists(unpacker.stagingFolder()));
    EXPECT_FALSE(fs::exists(unpacker.oldFolder()));
    // The process ended between moving the old package aside and moving the new one in.
    fs::rename(unpacker.packageFolder(), unpacker.oldFolder());
    // Together with the rename this recreates the state in the middle of a swap: no package
    // folder, the previous one set aside and a staging folder left over.
    fs::create_directories(unpacker.stagingFolder());
    unpacker.recover();
    // The folder set aside held the updated package, so "new" here means that recover moved it
    // back.
    EXPECT_EQ(testsupport::readFile(packageFile("a.png")), "new");
    EXPECT_FALSE(fs::exists(unpacker.stagingFolder()));
}

}  // namespace
