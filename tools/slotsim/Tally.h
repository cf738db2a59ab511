#pragma once

#include <cstdint>

namespace slotsim {

// What a run of paid spins adds up to. Amounts are coins; win moments are in total bets.
class Tally {
  public:
    uint64_t spins = 0;
    int64_t baseWin = 0;
    int64_t freeSpinsWin = 0;
    int64_t bonusWin = 0;
    int64_t puzzleWin = 0;
    int64_t coins = 0;  // the lobby machine's prizes
    int64_t gems = 0;
    uint64_t hits = 0;
    uint64_t freeSpinAwards = 0;
    uint64_t bonusGames = 0;
    uint64_t fiveOfKinds = 0;
    uint64_t expSymbols = 0;
    double winSum = 0;  // sum of each paid spin's whole win, in total bets
    double winSquares = 0;
    double maxWin = 0;

    // One paid spin's whole win, in total bets (in coins on the lobby machine, which costs nothing).
    void addWin(double win);
    // Adds another tally; merging in a fixed order keeps the floating sums reproducible.
    void merge(const Tally& other);
};

}  // namespace slotsim
