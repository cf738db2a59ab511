#pragma once

#include <string>

#include "data/LedgerChange.h"

class DataCenter;

// The development console's "ud" command: "c" grants 100,000 coins, "e" 1,000,000 experience, "g"
// 100,000 gems, through the data centre (queued until the player record is loaded). Anything else
// grants nothing.
class ConsoleGrants {
  public:
    static constexpr const char* kCommand = "ud";
    static constexpr int kPort = 5678;

    // Registers the command and starts listening (loopback only, and only in builds that enable it).
    static void install();
    // What the command does with its argument; nothing (Invalid) for an unknown one. The game's data
    // centre when none is given.
    static ChangeStatus grant(const std::string& argument, DataCenter* centre = nullptr);

  private:
    ConsoleGrants() = default;
};
