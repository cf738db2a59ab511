// The screens' folders that the games area builds on include nothing of it, so that no cycle runs
// between the screens: what the lobby and the dialogs show of the games, the games register.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kClasses = BRIMVALE_CLASSES_DIR;

// The include paths of a source text, as paths below Classes/: a path written relative to the file's
// folder ("../games/x.h", "chest/x.h") counts as the file it reaches when that file is there.
std::vector<std::string> includesOf(const std::string& text, const fs::path& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const fs::path written = match[1].str();
        const fs::path beside = (kClasses / folder / written).lexically_normal();
        const bool relative = fs::exists(beside) && !fs::exists(kClasses / written);
        found.push_back(
            (relative ? beside.lexically_relative(kClasses) : written.lexically_normal()).generic_string());
    }
    return found;
}

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool under(const std::string& path, const std::string& folder) {
    return path.compare(0, folder.size() + 1, folder + "/") == 0;
}

// Every "file: include" below Classes/<folder> that reaches into Classes/<forbidden>.
std::set<std::string> reachesInto(const std::string& folder, const std::string& forbidden) {
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kClasses / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path file = entry.path().lexically_relative(kClasses);
        for (const std::string& path : includesOf(read(entry.path()), file.parent_path()))
            if (under(path, forbidden)) found.insert(file.generic_string() + ": " + path);
    }
    return found;
}

TEST(FolderIncludes, TheScannerSeesEveryFormOfAnInclude) {
    struct Case {
        const char* line;
        const char* folder;  // of the file holding the line, below Classes/
        std::vector<std::string> includes;
    };
    const Case cases[] = {
        {"#include \"games/Game.h\"", "lobby", {"games/Game.h"}},
        {"  #  include <games/chest/CGame.h>  // why", "dialogs", {"games/chest/CGame.h"}},
        {"#include \"../games/Game.h\"", "lobby", {"games/Game.h"}},
        {"#include \"../../games/chest/LChestBox.h\"", "dialogs/king", {"games/chest/LChestBox.h"}},
        {"#include \"LChestBox.h\"", "games/chest", {"games/chest/LChestBox.h"}},
        {"// #include \"games/Game.h\"", "lobby", {}},
        {"#include <string>", "lobby", {"string"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(includesOf(c.line, c.folder), c.includes);
    }
}

TEST(FolderIncludes, TheLobbyAndTheDialogsIncludeNothingOfTheGames) {
    for (const char* folder : {"lobby", "dialogs"}) {
        SCOPED_TRACE(std::string(folder) + " -> games");
        ASSERT_TRUE(fs::is_directory(kClasses / folder));
        EXPECT_EQ(reachesInto(folder, "games"), std::set<std::string>{});
    }
}

}  // namespace
