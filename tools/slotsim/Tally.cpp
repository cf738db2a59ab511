/*
 * Turns each paid spin's win into sums, squares, bands and streaks, and joins tallies of
 * consecutive spins. addWin and addSources are each called once per paid spin, since squares
 * cannot be put together from partial wins later.
 */
#include "Tally.h"

#include <algorithm>

namespace slotsim {

// A win on an edge belongs to the band above: with unit 10, a win of 20 passes edges 1 and 2 and
// returns 3, the band [2,5). Past the last edge the result is 9, the last index.
size_t Tally::band(int64_t win, int64_t unit) {
    if (win <= 0) return 0;
    size_t b = 1;
    for (int64_t edge : kWinEdges) {
        if (win < edge * unit) break;
        ++b;
    }
    return b;
}

void Tally::addWin(int64_t win, int64_t unit) {
    winSum += win;
    // The sign is dropped before the cast, as a negative value would become a huge unsigned one.
    const Wide w = static_cast<Wide>(win < 0 ? -win : win);
    winSquares += w * w;
    maxWin = std::max(maxWin, win);
    if (win > 0) ++hits;
    if (!detailed) return;
    const size_t b = band(win, unit);
    ++bandSpins[b];
    bandWin[b] += win;
    streaks.add(win > 0);
}

void Tally::addSources(const std::array<int64_t, kSources>& parts) {
    if (!detailed) return;
    for (size_t s = 0; s < parts.size(); ++s) {
        const Wide p = static_cast<Wide>(parts[s] < 0 ? -parts[s] : parts[s]);
        sourceSquares[s] += p * p;
    }
}

void Tally::merge(const Tally& other) {
    spins += other.spins;
    baseWin += other.baseWin;
    freeSpinsWin += other.freeSpinsWin;
    bonusWin += other.bonusWin;
    puzzleWin += other.puzzleWin;
    coins += other.coins;
    gems += other.gems;
    hits += other.hits;
    freeSpinAwards += other.freeSpinAwards;
    bonusGames += other.bonusGames;
    puzzleCompletions += other.puzzleCompletions;
    fiveOfKinds += other.fiveOfKinds;
    fiveOfKindPay += other.fiveOfKindPay;
    expSymbols += other.expSymbols;
    winSum += other.winSum;
    winSquares += other.winSquares;
    maxWin = std::max(maxWin, other.maxWin);
    for (size_t s = 0; s < sourceSquares.size(); ++s) sourceSquares[s] += other.sourceSquares[s];
    for (size_t b = 0; b < kWinBands; ++b) {
        bandSpins[b] += other.bandSpins[b];
        bandWin[b] += other.bandWin[b];
    }
    // The one step that depends on order: a losing streak may run across the join.
    streaks.append(other.streaks);
}

}  // namespace slotsim
