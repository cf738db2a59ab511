#pragma once

#include <string>

namespace stage {

// Turns a sound name into a full path through FileUtils; a name found nowhere is reported as a
// missing asset (logged once per name, like images and fonts).
class AudioAssets {
  public:
    static std::string resolve(const std::string& name);  // "" when missing
};

}  // namespace stage
