/*
 * Picks the default data folder from the environment and the default asset pack from a path fixed
 * at build time.
 */
#include "UserFolders.h"

#include <cstdlib>

#ifndef BRIMVALE_DEFAULT_ASSETS
#error "BRIMVALE_DEFAULT_ASSETS must name the generated asset pack"
#endif

std::string UserFolders::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value counts as unset and falls through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kDataFolder;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + kDataFolder;
    return "";
}

std::string UserFolders::defaultAssetsDir() {
    return BRIMVALE_DEFAULT_ASSETS;
}
