// The app's launcher icon at every density an Android package carries, as mipmap resources.
#pragma once

#include <string>

namespace assetgen {

class LauncherIcons {
  public:
    // Writes resFolder/mipmap-<density>/ic_launcher.png for each density; returns how many were
    // written (throws std::runtime_error when one cannot be).
    static int write(const std::string& resFolder);
};

}  // namespace assetgen
