#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slotsim {

// The command line of slotsim.
class Options {
  public:
    int machine = -1;
    int level = 1;
    int64_t bet = 10;
    uint64_t spins = 1000000;
    uint64_t seed = 1;
    int threads = 0;  // 0 until parsed: then the core count unless given
    bool json = false;
    bool help = false;
    bool windowMode = false;
    std::string window;
    bool reference = false;         // spin the reference engine instead of the fast path
    bool exact = false;             // compute the return from the rules instead of simulating
    std::string rng = "game";       // "game": the game's own draw; "xoshiro": xoshiro256** for comparison
    int shardIndex = 1;             // the K of --shard K/N, from 1
    int shardCount = 0;             // the N; 0 when the run is not sharded
    std::string plot;               // the chart's file, .svg or .png; empty for none
    uint64_t blockSpins = 1 << 16;  // spins per random stream; the tests make it small

    // Fills the options from argv; on a bad flag or value returns false with the reason in error.
    bool parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();

  private:
    bool _value(const std::string& flag, const std::string& text, std::string& error);
    bool _shard(const std::string& text);
};

}  // namespace slotsim
