/*
 * Exercises file lookup and writing on a real folder tree in the temporary directory. The fixture
 * builds the tree and points the one shared FileUtils instance at it, so search settings changed
 * by a test would reach the next one if they were not set again. Lookup tests tell which copy of a
 * file won by reading its text, and writing tests inspect the disk afterwards.
 */
#include "stage/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The process id in the folder name keeps parallel runs apart, and clearing the folder first
// removes what a crashed run with the same id left behind.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("stage-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets/sd");
        fs::create_directories(root / "assets/extra");
        fs::create_directories(root / "download");
        // Each text names its folder. a.png exists in the root and in sd, b.png in the root and in
        // download, and c.png only in extra, so each lookup has one telling answer.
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
        fs::remove_all(root);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file can be read at once.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path root;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, LooksUpResolutionFolderFirstThenSearchPathsInOrder) {
    auto& files = stage::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile("a.png"), "sd-a");
    EXPECT_EQ(files.getStringFromFile("b.png"), "root-b");
    EXPECT_FALSE(files.isFileExist("c.png"));
    files.addSearchPath("extra");
    EXPECT_EQ(files.getStringFromFile("c.png"), "extra-c");
    // Added at the front, so download now wins over the root copy of b.png that was found above.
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
    files.addSearchPath("extra");
    std::vector<std::string> paths = files.getSearchPaths();
    // Four adds leave three entries: the initial path, extra and download. Repeats are dropped
    // without changing the order.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_NE(paths[1].find("extra"), std::string::npos);
    EXPECT_EQ(paths[2], download + "/");
    // Given without its slash, it still matches the stored entry, which moves from last to first
    // instead of being added again.
    files.addSearchPath(download, true);
    paths = files.getSearchPaths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], download + "/");
    EXPECT_EQ(files.getStringFromFile("b.png"), "download-b");
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    auto& files = stage::FileUtils::getInstance();
    // SetUp names this folder but does not make it, so its existence below is the work of
    // FileUtils.
    std::string writable = files.getWritablePath();
    EXPECT_EQ(writable.back(), '/');
    EXPECT_TRUE(fs::is_directory(writable));
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFileAndLeaveNoTemporary) {
    auto& files = stage::FileUtils::getInstance();
    std::string path = files.getWritablePath() + "nested/dir/file.txt";
    // The parent folders do not exist yet, so the write must create them. The longer text goes
    // first: its tail would show if the second write did not replace the whole file.
    ASSERT_TRUE(files.writeStringToFile("first version, longer", path));
    ASSERT_TRUE(files.writeStringToFile("second", path));
    EXPECT_EQ(files.getStringFromFile(path), "second");
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "file.txt") << "no temporary file left";
    }
    EXPECT_TRUE(files.renameFile(path, path + ".moved"));
    EXPECT_TRUE(files.removeFile(path + ".moved"));
    // Removing a file that is already gone reports failure.
    EXPECT_FALSE(files.removeFile(path + ".moved"));
    EXPECT_TRUE(files.removeDirectory(files.getWritablePath() + "nested"));
    // The process file system accepts no new folders, so this write fails even for root.
    EXPECT_FALSE(files.writeStringToFile("x", "/proc/forbidden/file"));
}

}  // namespace
