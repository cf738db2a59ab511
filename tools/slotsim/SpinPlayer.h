#pragma once

#include <cstdint>

#include "Tally.h"
#include "korvel/engine.h"
#include "korvel/result.h"

namespace slotsim {

// Plays paid spins of one machine the way the game pays them, features included, into a tally.
// One player is one visit to the machine: puzzle pieces are kept until the seventh pays.
class SpinPlayer {
  public:
    SpinPlayer(const korvel::engine& engine, int machine, int level, int64_t bet);

    // One paid spin with everything it sets off.
    void play(Tally& tally);
    // What a base-game spin of machines 1 to 6 pays with its features: free spins, bonus game, puzzle.
    void settle(const korvel::result& base, Tally& tally);
    // What a lobby machine spin pays from the prize table.
    void settleLobby(const korvel::result& spin, Tally& tally) const;
    int64_t totalBet() const { return totalBet_; }

  private:
    void _countSpecials(const korvel::result& spin, Tally& tally, bool& scatter, bool& bonus,
                        bool& piece) const;

    const korvel::engine& engine_;
    int machine_;
    int level_;
    int64_t bet_;
    int64_t totalBet_;
    int pieces_ = 0;
};

}  // namespace slotsim
