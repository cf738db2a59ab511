// The game's start on a phone: SDL's activity loads the game library and calls SDL_main on a thread of
// its own, with the arguments the activity gives: the app's package (whose assets/ holds the pack), the
// writable folder and the cache folder. The window fills the display; the app's lifecycle reaches the
// engine as SDL's events (pause, resume, low memory, a lost render device, the back key).
#ifdef __ANDROID__

#include <SDL.h>

#include <memory>
#include <string>

#include "GameApplication.h"
#include "stage/base/Log.h"
#include "stage/platform/AssetSource.h"
#include "stage/platform/FileUtils.h"

namespace {

struct StartArguments {
    std::string assets, dataDir, cacheDir;
};

StartArguments parse(int argc, char** argv) {
    StartArguments given;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        std::string* value = flag == "--assets"      ? &given.assets
                             : flag == "--data-dir"  ? &given.dataDir
                             : flag == "--cache-dir" ? &given.cacheDir
                                                     : nullptr;
        if (value)
            *value = argv[i + 1];
        else
            stage::logError("start: unknown argument %s ignored", flag.c_str());
    }
    return given;
}

bool useFolders(const StartArguments& given) {
    std::string error;
    std::shared_ptr<stage::AssetSource> source = stage::AssetSource::open(given.assets, &error);
    if (!source) {
        stage::logError("start: no assets: %s", error.c_str());
        return false;
    }
    stage::FileUtils& files = stage::FileUtils::getInstance();
    if (given.dataDir.empty() || !files.createDirectory(given.dataDir)) {
        stage::logError("start: the data folder %s cannot be made", given.dataDir.c_str());
        return false;
    }
    files.setAssetSource(source);
    files.setWritablePath(given.dataDir);
    files.setCachePath(given.cacheDir);
    return true;
}

}  // namespace

extern "C" int SDL_main(int argc, char* argv[]) {
    if (!useFolders(parse(argc, argv))) return 1;
    stage::RunOptions options;
    SDL_DisplayMode display;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && SDL_GetCurrentDisplayMode(0, &display) == 0) {
        options.frameWidth = display.w;
        options.frameHeight = display.h;
    }
    GameApplication application;
    return application.run(options);
}

#endif
