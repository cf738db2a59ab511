// brimvale: the desktop game. `brimvale --help` lists the flags.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "CommandLine.h"
#include "DesktopApplication.h"
#include "RunController.h"
#include "TapScript.h"
#include "UserFolders.h"
#include "data/RecordReport.h"
#include "stage/base/Log.h"
#include "stage/platform/AssetSource.h"
#include "stage/platform/FileUtils.h"

namespace {

// Exit code for a default folder that cannot be used; faults in the flags return
// CommandLine::kBadFlagExit instead.
constexpr int kRunFailed = 1;

// Search paths and the writable path are taken as given, so relative ones would be read against
// the resource root.
std::string absolute(const std::string& path) {
    // With an error code the call does not throw; if it fails, the path is returned as given.
    // Otherwise "../data" seen from /home/play becomes "/home/data", worked out on the text alone.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

int badCommandLine(const std::string& message) {
    std::fprintf(stderr, "brimvale: %s\n(brimvale --help lists the flags)\n", message.c_str());
    return CommandLine::kBadFlagExit;
}

// The writable folder: the flag's, else the per-user one; made if missing.
bool prepareDataDir(const LaunchOptions& options, std::string* error) {
    // Only the flag's path needs absolute(): the per-user default is either empty or already
    // starts with '/'.
    std::string dir = options.dataDir.empty() ? UserFolders::defaultDataDir() : absolute(options.dataDir);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    // The empty path is tested first, so neither folder call is made with it.
    if (dir.empty() || (!files.isDirectoryExist(dir) && !files.createDirectory(dir))) {
        *error = "the data folder " + (dir.empty() ? std::string("(no HOME)") : dir) + " cannot be made";
        return false;
    }
    files.setWritablePath(dir);
    return true;
}

bool prepareAssets(const LaunchOptions& options, std::string* error) {
    std::string path =
        options.assetsDir.empty() ? UserFolders::defaultAssetsDir() : absolute(options.assetsDir);
    // A folder, or a zip archive whose "assets/" holds the pack (as an app's package does).
    std::shared_ptr<stage::AssetSource> source = stage::AssetSource::open(path, error);
    if (!source) {
        if (options.assetsDir.empty()) *error += " (the build writes it: target asset_pack)";
        return false;
    }
    stage::FileUtils::getInstance().setAssetSource(source);
    return true;
}

}  // namespace

// The order of the steps matters: help and the record report return before a log file, a folder or
// the application is set up, and the assets are checked before the data folder, so a wrong asset
// path leaves no new data folder behind.
int main(int argc, char** argv) {
    RunController::markLaunch();
    LaunchOptions options;
    std::string error;
    if (!CommandLine::parse(argc, argv, &options, &error)) return badCommandLine(error);
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    // Read-only: the folder is neither made nor written.
    if (options.record) {
        stage::Log::setStderrEnabled(false);
        return RecordReport::print(
            options.dataDir.empty() ? UserFolders::defaultDataDir() : absolute(options.dataDir), stdout);
    }
    // Stays empty without --taps. An error from load() already names file and line, so the user
    // sees, for example, "brimvale: --taps run.txt:3: unknown event 'swipe' (known: tap, hold,
    // key)".
    TapScript taps;
    if (!options.tapsFile.empty() && !TapScript::load(options.tapsFile, &taps, &error))
        return badCommandLine("--taps " + error);
    // The file holds this run's log only.
    if (!options.logFile.empty() &&
        (!std::ofstream(options.logFile, std::ios::trunc) || !stage::Log::addFileSink(options.logFile)))
        return badCommandLine("--log " + options.logFile + ": cannot be written");
    // The exit code depends on where the folder came from: one named by the flag counts as a bad
    // command line, while a default that is missing is a failed run. The data folder below follows
    // the same rule.
    if (!prepareAssets(options, &error))
        return options.assetsDir.empty() ? (std::fprintf(stderr, "brimvale: %s\n", error.c_str()), kRunFailed)
                                         : badCommandLine("--assets: " + error);
    if (!prepareDataDir(options, &error))
        return options.dataDir.empty() ? (std::fprintf(stderr, "brimvale: %s\n", error.c_str()), kRunFailed)
                                       : badCommandLine("--data-dir: " + error);
    DesktopApplication application(options, taps);
    return application.runGame();
}
