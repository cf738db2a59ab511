#pragma once

#include <cstdint>
#include <optional>

#include "Options.h"
#include "Tally.h"
#include "korvel/engine.h"
#include "korvel/fast_engine.h"

namespace slotsim {

// Runs the paid spins in fixed blocks, each with its own random stream, spread over worker threads.
// Blocks are merged in their own order, so the tally depends on the seed alone, never on which
// thread ran which block or when.
class Simulation {
  public:
    static constexpr uint64_t kBlockSpins = 1 << 16;

    explicit Simulation(const Options& options);

    // False with the reason when the machine cannot be configured.
    bool prepare(std::string& error);
    Tally run();

    const korvel::engine& engine() const { return _engine; }
    int64_t totalBet() const;
    double seconds() const { return _seconds; }

    // The 48-bit stream seed of one block (or of the configuration, stream ~0).
    static uint64_t streamSeed(uint64_t seed, uint64_t stream);

  private:
    Tally _runBlock(uint64_t block) const;

    Options _options;
    korvel::engine _engine;
    std::optional<korvel::fast_engine>
        _fastEngine;  // what every block copies, unless the reference is asked for
    double _seconds = 0;
};

}  // namespace slotsim
