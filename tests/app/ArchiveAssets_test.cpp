// The game started on the pack zipped as an app's package holds it, with no folder of the pack left.
#include <filesystem>

#include "BinaryFixture.h"

namespace binarytest {
namespace {

namespace fs = std::filesystem;

// The pack's own file URLs (remote configuration, packages, the sample avatar) are read from the zip
// too, so world 2 downloads its package from it.
TEST_F(Binary, TheGameReachesTheLobbyWithItsAssetsReadFromAZipOnly) {
    fs::copy(ASSET_PACK_DIR, path("assets"), fs::copy_options::recursive);
    const std::string zip = "cd " + testsupport::shellQuote(dir) + " && zip -qr pack.apk assets";
    ASSERT_EQ(std::system(zip.c_str()), 0);
    fs::remove_all(path("assets"));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        // From the start, through the configuration loading scene, as a phone starts.
        {"start", {}, {">> query success", "bg factor:0.295585"}},
        {"world 2",
         {"--scene", "lobby:2", "--level", "25"},
         {"end uncompressing", "bg factor:0.175772", "success to save player:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--headless",    "--seconds",      "8",
                                      "--assets",      path("pack.apk"), "--log",
                                      path("run.log"), "--data-dir",     path(std::string("data-") + c.name)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::string log = readFile(path("run.log"));
        for (const std::string& line : c.lines)
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;
    }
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
