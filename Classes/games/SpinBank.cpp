/*
 * Passes charge and settlement to the shared DataCenter and computes bet and win from the stake
 * alone.
 */
#include "games/SpinBank.h"

#include "data/DataCenter.h"

bool SpinBank::charge(const PendingSpin& stake, const SpinAwards& awards) {
    return DataCenter::sharedCenter()->chargeSpin(stake, awards);
}

bool SpinBank::settle() {
    return DataCenter::sharedCenter()->settleSpin();
}

int64_t SpinBank::totalBet(const PendingSpin& stake) {
    return stake.betPerLine * stake.lines;
}

// Payout 500 stays 500 with booster 0 or 1; booster 3 makes it 1500.
int64_t SpinBank::win(const PendingSpin& stake) {
    return stake.payout * (stake.booster > 1 ? stake.booster : 1);
}
