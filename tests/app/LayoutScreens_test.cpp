// Every screen at the common phone shapes, through the binary's layout check: no label, button or
// badge overlaps another or lies partly off screen, but for the game's table of allowed clashes.
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryFixture.h"
#include "dialogs/DialogGallery.h"

namespace binarytest {
namespace {

struct Screen {
    std::string name;
    std::vector<std::string> args;
};

// Reels that pay on the first four lines, for a win being presented.
const char* const kPaying = "1,2,3,4;1,2,3,4;1,2,3,4;1,2,3,4;1,2,3,4";
// Three scatters: ten free spins (and ten more on every one of them).
const char* const kScatters = "12,1,2,3;12,1,2,3;12,1,2,3;4,5,6,7;8,9,1,2";

std::vector<Screen> screens() {
    std::vector<Screen> list;
    for (const char* world : {"lobby:1", "lobby:2"})
        for (const char* level : {"1", "25", "60"})
            list.push_back({std::string(world) + " level " + level, {"--scene", world, "--level", level}});
    // The configuration loading scene at the start, and world 2's while it installs its package.
    list.push_back({"loading the configuration", {"--frames", "30"}});
    list.push_back({"loading lobby:2", {"--scene", "lobby:2", "--frames", "20"}});
    for (int machine = 1; machine <= 6; ++machine) {
        const std::string scene = "game:" + std::to_string(machine);
        list.push_back({scene + " idle", {"--scene", scene}});
        list.push_back({scene + " rolling", {"--scene", scene, "--autospin", "1", "--frames", "200"}});
        list.push_back({scene + " presenting a win",
                        {"--scene", scene, "--autospin", "1", "--spin", kPaying, "--frames", "480"}});
        list.push_back({scene + " in free spins",
                        {"--scene", scene, "--autospin", "1", "--spin", kScatters, "--frames", "1300"}});
    }
    for (const std::string& dialog : DialogGallery::names())
        list.push_back({"dialog:" + dialog, {"--scene", "dialog:" + dialog}});
    // The refund box of the pack's remote configuration, shown from the start of the game.
    list.push_back({"refund box", {"--device-id", "brimvale-desktop-test-device", "--frames", "400"}});
    return list;
}

class LayoutScreens : public Binary, public ::testing::WithParamInterface<const char*> {
  protected:
    // The clashes the check did not allow, one line each; a run that printed no verdict says so.
    std::string notAllowed(const Screen& screen, int index) {
        std::vector<std::string> args{"--headless", "--check-layout", "--size",
                                      GetParam(),   "--data-dir",     path("data" + std::to_string(index))};
        args.insert(args.end(), screen.args.begin(), screen.args.end());
        const Outcome outcome = run(args);
        std::istringstream lines(outcome.output);
        std::string line, refused;
        bool verdict = false;
        while (std::getline(lines, line)) {
            if (line.rfind("overlap: ", 0) == 0 || line.rfind("off screen: ", 0) == 0 ||
                line.rfind("outside its panel: ", 0) == 0)
                refused += screen.name + ": " + line + "\n";
            verdict = verdict || line.rfind("layout: ", 0) == 0;
        }
        if (!verdict)
            refused += screen.name + ": no layout verdict (exit " + std::to_string(outcome.exitCode) + ")\n";
        if (verdict && refused.empty() && count(outcome.output, ", 0 not allowed") != 1)
            refused += screen.name + ": the verdict counts clashes not listed\n";
        return refused;
    }
};

TEST_P(LayoutScreens, HoldNoClashButTheAllowedOnes) {
    const std::vector<Screen> all = screens();
    // Two runs at a time: the suite shares the machine's cores.
    std::string refused;
    for (size_t i = 0; i < all.size(); i += 2) {
        std::future<std::string> second;
        if (i + 1 < all.size())
            second = std::async(std::launch::async,
                                [&, i] { return notAllowed(all[i + 1], static_cast<int>(i + 1)); });
        refused += notAllowed(all[i], static_cast<int>(i));
        if (second.valid()) refused += second.get();
    }
    EXPECT_EQ(refused, "");
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, LayoutScreens,
                         ::testing::Values("960x640", "1024x768", "1280x720", "2400x1080"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == 'x') c = '_';
                             return "Size" + name;
                         });

}  // namespace
}  // namespace binarytest
