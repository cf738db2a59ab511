/*
 * Checks a booster against one multiplier table whose entries serve as both gem price and win
 * factor.
 */
#include "data/BoosterRules.h"

#include "stage/base/Log.h"

bool BoosterRules::_onSale(int value) {
    for (int m : kMultipliers)
        if (value == m) return true;
    return false;
}

int BoosterRules::accept(int value) {
    if (value == 0 || _onSale(value)) return value;
    stage::log("boost refused:%d", value);
    return 0;
}

int64_t BoosterRules::gemCost(int booster) {
    return _onSale(booster) ? booster : 0;
}

int64_t BoosterRules::winMultiplier(int booster) {
    // Falls back to 1, since 0 would wipe out the win.
    return _onSale(booster) ? booster : 1;
}
