// An archive asset source read from loader threads while the main thread changes the search paths,
// as the texture loader and a package install do; under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "stage/platform/ArchiveAssetSource.h"
#include "stage/platform/FileUtils.h"
#include "tests/stage/fixtures/ZipWriter.h"
#include "tests/support/TempDir.h"

namespace {

// Three loaders read the same two names in a loop while the main thread adds and drops a search
// path. Either a.png is a right answer, since the lookup may fall before or after a change, but a
// mix, an empty string or a short b.png counts as wrong.
TEST(ArchiveThreads, LoaderThreadsReadWholeEntriesWhileTheSearchPathsChange) {
    testsupport::TempDir temp{"archive-threads", testsupport::TempDir::Writable::No};
    const std::string zip = temp.path("app.apk");
    ASSERT_TRUE(ziptest::writeZip(zip, {{"assets/a.png", "root-a"},
                                        {"assets/extra/a.png", "extra-a"},
                                        {"assets/sd/b.png", std::string(200000, 'b')}}));
    std::string error;
    auto source = stage::ArchiveAssetSource::open(zip, &error);
    ASSERT_TRUE(source) << error;
    auto& files = stage::FileUtils::getInstance();
    files.setAssetSource(source);
    files.setSearchPaths({""});
    // b.png exists only under assets/sd, so it is found only through this resolution folder.
    files.setSearchResolutionsOrder({"sd"});
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0}, reads{0};
    std::vector<std::thread> loaders;
    for (int t = 0; t < 3; ++t)
        loaders.emplace_back([&] {
            while (!stop) {
                const std::string a = files.getStringFromFile("a.png");
                const std::string b = files.getStringFromFile("b.png");
                if ((a != "root-a" && a != "extra-a") || b != std::string(200000, 'b')) ++wrong;
                ++reads;
            }
        });
    // At least 300 changes, and more until 100 reads are counted, so slow loaders still overlap
    // the changes.
    for (int i = 0; i < 300 || reads < 100; ++i) {
        files.addSearchPath("extra", true);
        files.setSearchPaths({""});
    }
    stop = true;
    // The loaders hold references to this function's locals, so they must end before it returns.
    for (auto& loader : loaders) loader.join();
    EXPECT_EQ(wrong.load(), 0);
    files.setAssetSource(nullptr);
    files.setSearchResolutionsOrder({});
}

}  // namespace
