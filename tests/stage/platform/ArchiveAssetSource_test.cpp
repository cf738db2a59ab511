/*
 * Reads assets out of a zip archive, both straight from an ArchiveAssetSource and through the
 * process-wide FileUtils that it is plugged into. The fixture writes a small archive to a
 * temporary folder, breaks one entry, opens the result and installs it with an empty search path
 * and an sd resolution folder. Names given to the source are relative to assets/, while FileUtils
 * reports a full path made of the archive's path, "!/" and the entry's name. The last test does
 * without the fixture and checks how AssetSource::open tells folders, archives and other paths
 * apart.
 */
#include "stage/platform/ArchiveAssetSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "stage/platform/FileUtils.h"
#include "tests/stage/fixtures/ZipWriter.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A package-like archive: entries under assets/ (stored and deflated), one outside it, one damaged.
class ArchiveSourceTest : public ::testing::Test {
  protected:
    // The order matters: the entry is broken before the archive is opened, and FileUtils gets the
    // source only once opening has succeeded. The true flag on bad.bin keeps its text
    // uncompressed, which damage() needs to find it.
    void SetUp() override {
        ASSERT_TRUE(ziptest::writeZip(zipPath, {{"assets/a.png", "root-a"},
                                                {"assets/sd/a.png", "sd-a", true},
                                                {"assets/b.png", "root-b"},
                                                {"assets/extra/c.png", "extra-c"},
                                                {"assets/empty.txt", ""},
                                                {"assets/bad.bin", "INTACT-DATA", true},
                                                {"classes.dex", "outside"},
                                                {"res/drawable/icon.png", "outside"}}));
        // Both texts are 11 bytes and differ in the last one, so sizes and offsets inside the
        // archive still hold and only the checksum can give the change away.
        damage("INTACT-DATA", "INTACT-DATB");
        fs::create_directories(temp.root() / "download");
        std::ofstream(temp.root() / "download/b.png") << "download-b";
        std::string error;
        source = stage::ArchiveAssetSource::open(zipPath, &error);
        ASSERT_TRUE(source) << error;
        auto& files = stage::FileUtils::getInstance();
        files.setAssetSource(source);
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({"sd"});
    }
    // FileUtils outlives each test, so the source, paths and resolution order are taken out again;
    // otherwise later tests in the process would look into this archive.
    void TearDown() override {
        auto& files = stage::FileUtils::getInstance();
        files.setAssetSource(nullptr);
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({});
    }
    // A stored entry's bytes stand in the file as they are: changing them breaks its checksum.
    void damage(const std::string& from, const std::string& to) {
        std::fstream file(zipPath, std::ios::in | std::ios::out | std::ios::binary);
        // Stream buffer iterators reach the end without setting the stream's fail bit, so seekp
        // below works with no clear().
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos);
        file.seekp(static_cast<std::streamoff>(at));
        file.write(to.data(), static_cast<std::streamsize>(to.size()));
    }

    testsupport::TempDir temp{"archive", testsupport::TempDir::Writable::No};
    const std::string zipPath = temp.path("app.apk");
    std::shared_ptr<stage::ArchiveAssetSource> source;
};

TEST_F(ArchiveSourceTest, OnlyTheAssetsFolderIsIndexedAndItsFoldersAreKnown) {
    // Eight entries are written, and classes.dex and res/drawable/icon.png lie outside assets/,
    // which leaves six.
    EXPECT_EQ(source->getEntryCount(), 6u);
    EXPECT_TRUE(source->isFile("sd/a.png"));
    EXPECT_TRUE(source->isFile("sd/../b.png"));  // as a folder would resolve it
    EXPECT_FALSE(source->isFile("classes.dex"));
    EXPECT_FALSE(source->isFile("sd"));
    EXPECT_TRUE(source->isDirectory("sd"));
    EXPECT_TRUE(source->isDirectory("extra/"));
    EXPECT_TRUE(source->isDirectory(""));
    EXPECT_FALSE(source->isDirectory("res"));
    // The lookups above have run by now as well, so they too must be answered without reading an
    // entry.
    EXPECT_EQ(source->getEntriesRead(), 0u) << "opening reads the directory only";
}

TEST_F(ArchiveSourceTest, SearchPathsResolutionsAndDownloadedFoldersKeepTheirOrder) {
    auto& files = stage::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile("a.png"), "sd-a");
    EXPECT_EQ(files.fullPathForFilename("a.png"), zipPath + "!/assets/sd/a.png");
    EXPECT_EQ(files.getStringFromFile("b.png"), "root-b");
    EXPECT_FALSE(files.isFileExist("c.png"));
    files.addSearchPath("extra");
    EXPECT_EQ(files.getStringFromFile("c.png"), "extra-c");
    EXPECT_TRUE(files.isDirectoryExist("extra"));
    // A package unpacked into the writable folder is put first and wins over the archive.
    files.addSearchPath((temp.root() / "download").string(), true);
    EXPECT_EQ(files.getStringFromFile("b.png"), "download-b");
    EXPECT_EQ(files.getStringFromFile("a.png"), "sd-a");
    // A full path of the archive is read as it stands, like an absolute path on disk.
    EXPECT_EQ(files.getStringFromFile(zipPath + "!/assets/b.png"), "root-b");
    EXPECT_TRUE(files.isFileExist(zipPath + "!/assets/empty.txt"));
    // Starts non-empty to show that reading an empty entry succeeds and clears the old contents.
    std::string empty = "x";
    EXPECT_TRUE(files.getContents("empty.txt", &empty));
    EXPECT_EQ(empty, "");
}

TEST_F(ArchiveSourceTest, AMissingOrDamagedEntryIsAClearError) {
    std::string out, error;
    EXPECT_FALSE(source->read("missing.png", &out, &error));
    EXPECT_EQ(error, "no entry assets/missing.png in " + zipPath);
    EXPECT_FALSE(source->read("bad.bin", &out, &error));
    EXPECT_EQ(error, "the entry's data do not match its checksum");
    // getContents takes no error string, so the cause is expected in an error line instead, with
    // the file name in front.
    testsupport::expectErrorLine("bad.bin unreadable: the entry's data do not match its checksum");
    EXPECT_FALSE(stage::FileUtils::getInstance().getContents("bad.bin", &out));
    EXPECT_EQ(stage::FileUtils::getInstance().fullPathForFilename("missing.png"), "");
}

TEST_F(ArchiveSourceTest, FileUrlsIntoTheArchiveAreReadFromItAndOthersAreLeftToTheUrlClient) {
    using Read = stage::FileUtils::UrlRead;
    struct Case {
        std::string url;
        Read read;
        std::string bytes;
    };
    // Missing means the URL points into the archive but names no entry; Unowned covers the rest,
    // even download/b.png, which exists on disk beside the archive.
    for (const Case& c : {Case{"file://" + zipPath + "!/assets/b.png", Read::Read, "root-b"},
                          Case{"file://" + zipPath + "!/assets/none.png", Read::Missing, ""},
                          Case{"file://" + temp.path("download/b.png"), Read::Unowned, ""},
                          Case{"https://example.invalid/b.png", Read::Unowned, ""}}) {
        std::string bytes;
        EXPECT_EQ(stage::FileUtils::getInstance().readArchiveUrl(c.url, &bytes), c.read) << c.url;
        EXPECT_EQ(bytes, c.bytes) << c.url;
    }
}

TEST(AssetSourceOpen, PicksTheSourceByWhatThePathIs) {
    testsupport::TempDir temp{"open", testsupport::TempDir::Writable::No};
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // open() looks at it.
    std::ofstream(temp.path("notazip")) << "plain text";
    ASSERT_TRUE(ziptest::writeZip(temp.path("pack.zip"), {{"assets/x", "1"}}));
    struct Case {
        std::string path;
        bool opens;
        bool archive;
        std::string error;
    };
    for (const Case& c :
         {Case{temp.root().string(), true, false, ""}, Case{temp.path("pack.zip"), true, true, ""},
          Case{temp.path("notazip"), false, false, temp.path("notazip") + " is not a zip archive"},
          Case{temp.path("none"), false, false,
               temp.path("none") + " is neither a folder nor a zip archive"}}) {
        std::string error;
        auto source = stage::AssetSource::open(c.path, &error);
        ASSERT_EQ(source != nullptr, c.opens) << c.path;
        EXPECT_EQ(error, c.error);
        if (source) {
            EXPECT_EQ(source->isArchive(), c.archive) << c.path;
        }
    }
}

}  // namespace
