#pragma once

#include <string>
#include <vector>

// The scripted first spins of a new player on machine 1: the reels of each, one code list per reel
// from top to bottom.
class NewbieScript {
  public:
    static constexpr int kSpins = 4;
    // Script 0 to kSpins - 1; empty for any other.
    static std::vector<std::string> reels(int index);
};
