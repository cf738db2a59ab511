#pragma once

#include <mutex>
#include <set>
#include <string>

namespace stage {

// Turns a sound name into a full path through FileUtils and logs every missing name once, so that a
// sound played on every spin does not flood the log.
class AudioAssets {
  public:
    // Full path, or "" when the file is found nowhere (then logged "missing asset: NAME" once).
    std::string resolve(const std::string& name);
    void forgetMissing();  // log again, e.g. after the search paths changed

  private:
    std::mutex _mutex;
    std::set<std::string> _reported;
};

}  // namespace stage
