// The game started on the pack zipped as an app's package holds it, with no folder of the pack left.
#include <filesystem>

#include "BinaryFixture.h"

namespace binarytest {
namespace {

namespace fs = std::filesystem;

TEST_F(Binary, TheGameReachesTheLobbyWithItsAssetsReadFromAZipOnly) {
    fs::copy(ASSET_PACK_DIR, path("assets"), fs::copy_options::recursive);
    const std::string zip = "cd " + testsupport::shellQuote(dir) + " && zip -qr pack.apk assets";
    ASSERT_EQ(std::system(zip.c_str()), 0);
    fs::remove_all(path("assets"));
    // From the start, through the configuration loading scene, as a phone starts.
    Outcome r = run({"--headless", "--seconds", "8", "--assets", path("pack.apk"), "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = readFile(path("run.log"));
    EXPECT_NE(log.find("bg factor:0.295585"), std::string::npos) << "world 1 of the lobby: " << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;
}

TEST_F(Binary, AnAssetsFlagThatIsNeitherAFolderNorAZipIsABadFlag) {
    write("plain.txt", "not a zip");
    Outcome r = run({"--headless", "--frames", "1", "--assets", path("plain.txt")});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--assets: " + path("plain.txt") + " is not a zip archive"), std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace binarytest
