/*
 * Each figure first asks whether the spin is free, so a free spin's booster counts neither towards
 * its cost nor towards its pay.
 */
#include "data/SpinCost.h"

#include "data/BoosterRules.h"
#include "korvel/wwSpinConf.h"

bool SpinCost::_free(int spinType) {
    return spinType == korvel::free_spin;
}

int64_t SpinCost::chips(const PendingSpin& spin) {
    return chips(spin.spinType, spin.betPerLine, spin.lines);
}

int64_t SpinCost::chips(int spinType, int64_t betPerLine, int64_t lines) {
    return _free(spinType) ? 0 : totalBet(betPerLine, lines);
}

int64_t SpinCost::gems(const PendingSpin& spin) {
    return _free(spin.spinType) ? 0 : BoosterRules::gemCost(spin.booster);
}

int64_t SpinCost::payMultiplier(const PendingSpin& spin) {
    return _free(spin.spinType) ? 1 : BoosterRules::winMultiplier(spin.booster);
}

int64_t SpinCost::win(const PendingSpin& spin) {
    return Amounts::times(spin.payout, payMultiplier(spin), Amounts::Kind::Chips);
}

bool SpinCost::affordable(const PendingSpin& spin, int64_t chips, int64_t gems) {
    // A balance equal to the cost is enough. The parameters hide the methods of the same name,
    // hence the SpinCost:: in front of the calls.
    return chips >= SpinCost::chips(spin) && gems >= SpinCost::gems(spin);
}
