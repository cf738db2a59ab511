#include "games/SpinBank.h"

#include "data/DataCenter.h"
#include "korvel/wwSpinConf.h"

bool SpinBank::charge(const SpinStake& stake) {
    DataCenter* centre = DataCenter::sharedCenter();
    int64_t chips = stake.spinType == korvel::free_spin ? 0 : stake.totalBet();
    if (centre->getChips() < chips || centre->getGems() < stake.booster) return false;
    if (!centre->subChips(chips, false) || !centre->subGems(stake.booster, false)) return false;
    centre->addXp(stake.betPerLine, true);
    return true;
}

bool SpinBank::settle(const SpinStake& stake) {
    DataCenter* centre = DataCenter::sharedCenter();
    if (stake.expBonus > 0) centre->addXp(stake.expBonus, false);
    centre->addChips(stake.win() + stake.levelupReward);
    return true;
}
