/*
 * Folds wins into running sums: addWin takes one spin's win, and merge joins two tallies by adding
 * each field except maxWin, where the larger stays.
 */
#include "Tally.h"

#include <algorithm>

namespace slotsim {

// Leaves spins alone, so the caller counts those itself.
void Tally::addWin(double win) {
    winSum += win;
    winSquares += win * win;
    maxWin = std::max(maxWin, win);
    if (win > 0) ++hits;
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
    fiveOfKinds += other.fiveOfKinds;
    expSymbols += other.expSymbols;
    winSum += other.winSum;
    winSquares += other.winSquares;
    maxWin = std::max(maxWin, other.maxWin);
}

}  // namespace slotsim
