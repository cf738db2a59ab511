#pragma once

#include <string>

#include "LaunchOptions.h"

// Reads the game binary's flags. Every flag is checked here, so that a bad one stops the run before
// anything starts.
class CommandLine {
  public:
    static constexpr int kBadFlagExit = 2;
    // Frames a layout check runs when no limit is given: the loading scenes are done by then.
    static constexpr unsigned kCheckLayoutFrames = 300;

    // False with a message naming the flag when the command line cannot be used.
    static bool parse(int argc, const char* const* argv, LaunchOptions* out, std::string* error);
    static std::string usage();

  private:
    static bool _apply(const std::string& flag, const std::string& value, LaunchOptions* out,
                       std::string* error);
    static bool _known(const std::string& flag);
    static bool _takesValue(const std::string& flag);
    static bool _checkCombination(const LaunchOptions& options, std::string* error);
};
