#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Options.h"
#include "Tally.h"
#include "korvel/engine.h"
#include "korvel/fast_engine.h"

namespace slotsim {

// Runs the paid spins in fixed blocks, each with its own random stream, spread over worker threads.
// Blocks are merged in their own order, so the tally depends on the seed alone, never on which
// thread ran which block or when. A share of a run (--shard K/N) is a contiguous range of its blocks.
class Simulation {
  public:
    // The return after each block, in block order: what the chart draws.
    struct Point {
        uint64_t spins;
        double rtp;
        double half;  // of the 95 % interval
    };

    explicit Simulation(const Options& options);

    // False with the reason when the machine cannot be configured.
    bool prepare(std::string& error);
    Tally run();

    const korvel::engine& engine() const { return _engine; }
    int64_t totalBet() const;
    double seconds() const { return _seconds; }
    const std::vector<Point>& trace() const { return _trace; }

    // The blocks of the whole run, and the first and the end of this share's.
    uint64_t blocks() const;
    uint64_t firstBlock() const;
    uint64_t endBlock() const;

    // The 48-bit stream seed of one block (or of the configuration, stream ~0).
    static uint64_t streamSeed(uint64_t seed, uint64_t stream);

  private:
    Tally _runBlock(uint64_t block) const;
    void _traceFrom(const std::vector<Tally>& results);

    Options _options;
    korvel::engine _engine;
    std::optional<korvel::fast_engine>
        _fastEngine;  // what every block copies, unless the reference is asked for
    double _seconds = 0;
    std::vector<Point> _trace;
};

}  // namespace slotsim
