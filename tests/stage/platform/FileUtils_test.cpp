/*
 * Runs FileUtils against a real folder tree: lookup through resolution folders and search paths,
 * the writable and cache folders, whole-file writes, and moving a broken file out of the way. The
 * fixture builds the tree, then points the shared FileUtils instance at it through the resource
 * root, search paths, resolution order and writable path, and teardown resets the first three. The
 * last test builds on the same fixture with a helper that formats the expected time stamp.
 */
#include "stage/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Each file's text names the folder it lies in, so what is read back shows which candidate the
// lookup chose.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "assets/sd");
        fs::create_directories(root / "assets/extra");
        fs::create_directories(root / "download");
        write(root / "assets/a.png", "root-a");
        write(root / "assets/sd/a.png", "sd-a");
        write(root / "assets/b.png", "root-b");
        write(root / "assets/extra/c.png", "extra-c");
        write(root / "download/b.png", "download-b");
        auto& files = stage::FileUtils::getInstance();
        saved = files.getSearchPaths();
        files.setDefaultResourceRootPath((root / "assets").string());
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({"sd"});
        files.setWritablePath((root / "writable").string());
    }
    void TearDown() override {
        auto& files = stage::FileUtils::getInstance();
        files.setDefaultResourceRootPath("");
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({});
    }
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    testsupport::TempDir temp{"files", testsupport::TempDir::Writable::No};
    const std::filesystem::path root = temp.root();
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, LooksUpResolutionFolderFirstThenSearchPathsInOrder) {
    auto& files = stage::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile("a.png"), "sd-a");
    EXPECT_EQ(files.getStringFromFile("b.png"), "root-b");
    EXPECT_FALSE(files.isFileExist("c.png"));
    files.addSearchPath("extra");
    EXPECT_EQ(files.getStringFromFile("c.png"), "extra-c");
    files.addSearchPath((root / "download").string(), true);
    EXPECT_EQ(files.getStringFromFile("b.png"), "download-b");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.getStringFromFile("missing.png"), "");
    EXPECT_TRUE(files.isDirectoryExist("extra"));
}

TEST_F(FileUtilsTest, ASearchPathIsHeldOnceAndAddingItAtTheFrontMovesIt) {
    auto& files = stage::FileUtils::getInstance();
    std::string download = (root / "download").string();
    files.addSearchPath("extra");
    files.addSearchPath(download);
    files.addSearchPath(download + "/");  // the same folder written with its slash
    // Adding a known path at the back changes nothing, so extra keeps index 1 in front of
    // download.
    files.addSearchPath("extra");
    std::vector<std::string> paths = files.getSearchPaths();
    // The empty path from SetUp, extra and download: the two repeats added nothing.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_NE(paths[1].find("extra"), std::string::npos);
    EXPECT_EQ(paths[2], download + "/");
    // With the front flag the known entry moves from index 2 to 0, and the count stays at three.
    files.addSearchPath(download, true);
    paths = files.getSearchPaths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], download + "/");
    EXPECT_EQ(files.getStringFromFile("b.png"), "download-b");
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    auto& files = stage::FileUtils::getInstance();
    // SetUp gives this path without a closing slash and does not create the folder, so both come
    // from FileUtils.
    std::string writable = files.getWritablePath();
    EXPECT_EQ(writable.back(), '/');
    EXPECT_TRUE(fs::is_directory(writable));
}

TEST_F(FileUtilsTest, TheCacheFolderIsTheHostsOrElseTheWritableFoldersCache) {
    auto& files = stage::FileUtils::getInstance();
    EXPECT_EQ(files.getCachePath(), (root / "writable/cache/").string());
    files.setCachePath((root / "platform-cache").string());
    EXPECT_EQ(files.getCachePath(), (root / "platform-cache/").string());
    EXPECT_TRUE(fs::is_directory(root / "platform-cache"));
    // The instance is shared, so the folder is cleared here; teardown does not touch it.
    files.setCachePath("");
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFileAndLeaveNoTemporary) {
    auto& files = stage::FileUtils::getInstance();
    // nested/dir does not exist yet, so the first write has to create the folders too.
    std::string path = files.getWritablePath() + "nested/dir/file.txt";
    ASSERT_TRUE(files.writeStringToFile("first version, longer", path));
    // The second text is shorter, so writing in place over the first would leave its tail behind.
    ASSERT_TRUE(files.writeStringToFile("second", path));
    EXPECT_EQ(files.getStringFromFile(path), "second");
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "file.txt") << "no temporary file left";
    }
    EXPECT_TRUE(files.renameFile(path, path + ".moved"));
    EXPECT_TRUE(files.removeFile(path + ".moved"));
    EXPECT_FALSE(files.removeFile(path + ".moved"));
    // nested still holds the folder dir, so the removal has to go down the tree.
    EXPECT_TRUE(files.removeDirectory(files.getWritablePath() + "nested"));
    EXPECT_FALSE(files.writeStringToFile("x", "/proc/forbidden/file"));
}

}  // namespace

namespace {

// The stamp the helper writes for this moment, read back the way each store reads it.
std::string expectedStamp(stage::FileUtils::StampForm form, std::time_t at) {
    std::tm parts{};
    if (form == stage::FileUtils::StampForm::Utc)
        gmtime_r(&at, &parts);
    else
        localtime_r(&at, &parts);
    // The format gives 8 digits, a dash and 6 digits, 15 characters plus the closing NUL.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

TEST_F(FileUtilsTest, MoveAsideStampsInTheAskedFormAndNeverOverwritesAnEarlierCopy) {
    auto& files = stage::FileUtils::getInstance();
    using Form = stage::FileUtils::StampForm;
    // TZ pinned away from UTC so that the two forms give different names.
    setenv("TZ", "America/Caracas", 1);
    // localtime_r need not look at TZ by itself, so tzset() has to follow the change.
    tzset();
    for (Form form : {Form::Local, Form::Utc}) {
        std::string path = (root / "store.db").string();
        std::vector<std::string> names;
        // The clock may tick while the copies are made, so the stamp may match the time before or
        // after them.
        std::time_t before = std::time(nullptr);
        // Three moves in quick succession normally share one second, so the stamp alone cannot
        // keep the names apart.
        for (int copy = 0; copy < 3; ++copy) {
            write(path, "copy" + std::to_string(copy));
            write(path + "-wal", "log" + std::to_string(copy));
            names.push_back(files.moveAside(path, "broken", form, {"-wal", "-shm"}));
        }
        std::time_t after = std::time(nullptr);
        ASSERT_EQ(names.size(), 3u);
        std::string prefix = path + ".broken-";
        std::string stamp = names[0].substr(prefix.size(), 15);
        EXPECT_TRUE(stamp == expectedStamp(form, before) || stamp == expectedStamp(form, after)) << stamp;
        for (int copy = 0; copy < 3; ++copy) {
            SCOPED_TRACE(names[copy]);
            EXPECT_EQ(names[copy].rfind(prefix, 0), 0u);
            EXPECT_EQ(files.getStringFromFile(names[copy]), "copy" + std::to_string(copy));
            EXPECT_EQ(files.getStringFromFile(names[copy] + "-wal"), "log" + std::to_string(copy));
            EXPECT_FALSE(fs::exists(names[copy] + "-shm"));  // a missing companion is not invented
        }
        EXPECT_NE(names[0], names[1]);
        EXPECT_NE(names[1], names[2]);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path + "-wal"));
        for (const std::string& name : names) fs::remove(name), fs::remove(name + "-wal");
    }
    unsetenv("TZ");
    tzset();
    // With nothing to move, the empty name tells the caller that no copy was made.
    EXPECT_EQ(files.moveAside((root / "absent.db").string(), "broken", Form::Utc), "");
}
