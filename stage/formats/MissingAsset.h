#pragma once

#include <string>

namespace stage {

// Logs "missing asset: NAME" the first time a name cannot be found, so a screen that asks every
// frame does not flood the log. Thread-safe.
class MissingAsset {
  public:
    static void report(const std::string& name);
    static bool wasReported(const std::string& name);
    static void reset();  // for tests
};

}  // namespace stage
