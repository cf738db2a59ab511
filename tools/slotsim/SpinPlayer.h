#pragma once

#include <cstdint>
#include <optional>

#include "Tally.h"
#include "korvel/engine.h"
#include "korvel/fast_engine.h"
#include "korvel/result.h"

namespace slotsim {

// Plays paid spins of one machine the way the game pays them, features included, into a tally.
// One player is one visit to the machine: puzzle pieces are kept until the seventh pays.
// It spins the fast path when given one, else the reference engine; both draw alike.
class SpinPlayer {
  public:
    SpinPlayer(const korvel::engine& engine, int machine, int level, int64_t bet,
               const korvel::fast_engine* fast = nullptr);

    // One paid spin with everything it sets off.
    void play(Tally& tally);
    // What a base-game spin of a game machine pays with its features: free spins, bonus game, puzzle.
    void settle(const korvel::result& base, Tally& tally);
    // What a lobby machine spin pays from the prize table.
    void settleLobby(const korvel::result& spin, Tally& tally) const;
    int64_t totalBet() const { return _totalBet; }

  private:
    // What settling needs of a spin, from either path.
    struct Spin {
        int64_t payout = 0;
        bool fiveOfKind = false;
        bool scatter = false;
        bool bonus = false;
        bool piece = false;
        uint64_t expSymbols = 0;
        int codes[3] = {0, 0, 0};  // the lobby machine's top cells
    };

    Spin _reference(const korvel::result& spin) const;
    Spin _fast(const korvel::fast_result& spin) const;
    Spin _spin(int type);
    void _noteSpecial(int code, uint64_t cells, Spin& spin) const;
    void _settle(const Spin& base, Tally& tally);
    void _settleLobby(const Spin& spin, Tally& tally) const;
    static void _noteFiveOfKind(const Spin& spin, Tally& tally);

    const korvel::engine& _engine;
    std::optional<korvel::fast_engine> _fastEngine;
    int _machine;
    int _level;
    int64_t _bet;
    int64_t _totalBet;
    int _pieces = 0;
};

}  // namespace slotsim
