#pragma once

#include <array>
#include <cstdint>

#include "LosingStreaks.h"

namespace slotsim {

// Sums of squares of coin amounts outgrow 64 bits on long runs.
__extension__ typedef unsigned __int128 Wide;

// What a run of paid spins adds up to, in whole coins only, so that tallies added in any grouping
// give the same figures to the last bit (a run split into shards merges into exactly the whole run).
class Tally {
  public:
    // Where a paid spin's win comes from.
    enum Source { kBase, kFreeSpins, kBonus, kPuzzle, kSources };
    // Upper edges, in total bets, of the win bands after "nothing": (0,1), [1,2), ... [100,200), 200+.
    static constexpr std::array<int64_t, 8> kWinEdges = {1, 2, 5, 10, 20, 50, 100, 200};
    static constexpr size_t kWinBands = kWinEdges.size() + 2;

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
    uint64_t puzzleCompletions = 0;
    uint64_t fiveOfKinds = 0;
    int64_t fiveOfKindPay = 0;  // what the spins that showed five of a kind paid
    uint64_t expSymbols = 0;
    int64_t winSum = 0;  // each paid spin's whole win, in coins
    Wide winSquares = 0;
    int64_t maxWin = 0;
    std::array<Wide, kSources> sourceSquares{};  // per source, each paid spin's part squared
    std::array<uint64_t, kWinBands> bandSpins{};
    std::array<int64_t, kWinBands> bandWin{};
    LosingStreaks streaks;
    // False keeps only the totals of the short report (no bands, streaks or spread by source): what the
    // benchmark sets to weigh the full report's cost.
    bool detailed = true;

    // One paid spin's whole win in coins; unit is the total bet the bands are measured in.
    void addWin(int64_t win, int64_t unit);
    // The same spin's win by source, for the spread of each source's return.
    void addSources(const std::array<int64_t, kSources>& parts);
    // Adds the tally of the spins played right after these.
    void merge(const Tally& other);

    static size_t band(int64_t win, int64_t unit);
};

}  // namespace slotsim
