#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "ReelModel.h"
#include "SpecialDraws.h"
#include "korvel/engine.h"

namespace slotsim {

// The return of a machine computed from its rules, as the simulator plays it, without simulating:
// line pays summed line by line over the chances of the cells each line crosses, the feature counts
// over the chances of the special symbols, the prizes over their bands. Amounts are in total bets.
class ExactReturn {
  public:
    struct Figures {
        double baseRtp = 0;
        double freeSpinsRtp = 0;
        double bonusRtp = 0;
        double puzzleRtp = 0;
        double totalRtp = 0;
        double freeSpinAwardsPer1000 = 0;
        double bonusGamesPer1000 = 0;
        double puzzlePiecesPer1000 = 0;
        double expSymbolsPerSpin = 0;
        double meanCoins = 0;  // the lobby machine's prizes per spin
        double meanGems = 0;
        // Where the rules allow counting every window (the lobby machine's prizes, three reels alike
        // and apart): the chance that a spin pays and the standard deviation of its pay.
        bool spreadExact = false;
        double hitFrequency = 0;
        double stdevPerSpin = 0;
    };

    ExactReturn(const korvel::engine& engine, int machine, int level);
    Figures figures() const;

  private:
    // What of a line's cells so far can still decide its pay (see _step).
    struct Prefix {
        int first = -1;  // the first cell when it is a wild
        int wildRun = 0;
        bool wildAlive = false;
        bool allWild = true;
        int key = -1;  // the first cell that is not a wild
        int lead = 0;
        int run = 0;
        bool keyAlive = false;
        bool operator<(const Prefix& o) const;
    };

    // Expected pay of one line in bets; with specials, as on a spin whose specials are drawn.
    double _line(const std::vector<int>& line, bool specials) const;
    Prefix _step(const Prefix& p, int shown, int column) const;
    bool _dead(const Prefix& p) const { return !p.wildAlive && !p.allWild && !p.keyAlive; }
    double _pay(const Prefix& p) const;
    // Chance of each count of the code's symbols in the window.
    std::vector<double> _codeCount(int code, bool specials) const;
    // Chance of the cells of one column showing each display, given the special put there.
    std::vector<double> _cell(int row, int special) const;
    double _featureChance(int code) const;
    double _lobbyMean(bool gems) const;
    // The lobby machine's mean of f(coins) over every top row.
    template <typename F>
    double _lobbyExpect(F f) const;

    const korvel::engine& _engine;
    int _machine;
    int _level;
    int _cols;
    ReelModel _reel;
    SpecialDraws _draws;
    std::vector<unsigned char> _wildDisplay;  // per display
    mutable std::map<Prefix, double> _pays;
};

}  // namespace slotsim
