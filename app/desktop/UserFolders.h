#pragma once

#include <string>

// Where the desktop game keeps what it writes and finds what it reads when no flag says otherwise.
class UserFolders {
  public:
    // The game's folder under the user's data folder; the engine layer is given the whole path.
    static constexpr const char* kDataFolder = "brimvale";
    // $XDG_DATA_HOME/brimvale, else ~/.local/share/brimvale; empty when neither can be known.
    static std::string defaultDataDir();
    // The asset pack generated in the build tree.
    static std::string defaultAssetsDir();
};
