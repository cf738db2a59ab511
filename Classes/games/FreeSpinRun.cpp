/*
 * Counts down a free-spin series and adds up its wins, keeping a copy with the data centre so that
 * resume() can take it up again. award() sets only count and total; the stake comes through
 * keepStake().
 */
#include "games/FreeSpinRun.h"

#include "data/DataCenter.h"
#include "korvel/machine_rules.h"
#include "korvel/wwSpinConf.h"
#include "stage/base/Log.h"

bool FreeSpinRun::resume(int64_t betPerLine, int lines) {
    std::optional<FreeSpinSeries> series = _centre->freeSpinSeries();
    if (!series || series->machine != _machine || series->left <= 0) return false;
    stage::log("free spins resumed: %d left", series->left);
    keepStake(*series);
    if (_betPerLine <= 0) {
        _betPerLine = betPerLine;
        _lines = lines;
        stage::log("free-spin series kept no bet: resumed at bet %lld", static_cast<long long>(_betPerLine));
    }
    _left = series->left;
    _total = series->total;
    return true;
}

void FreeSpinRun::award() {
    _left = korvel::machine_rules::free_spins_per_award;
    _total = 0;
}

void FreeSpinRun::keepStake(const FreeSpinSeries& awarded) {
    _betPerLine = awarded.betPerLine;
    _lines = awarded.lines;
}

void FreeSpinRun::settled(int spinType, int64_t win) {
    if (spinType != korvel::free_spin) return;
    // step() lowers the count before the result arrives, so a full count here means this very spin
    // awarded the series: with an award of 10, the first free spin settles at 9 and its win
    // counts.
    if (_left != korvel::machine_rules::free_spins_per_award) _total += win;
    if (_left > 0) _centre->saveFreeSpinSeries(FreeSpinSeries{_machine, _left, _total, _betPerLine, _lines});
}

int64_t FreeSpinRun::end() {
    _centre->clearFreeSpinSeries();
    return _total;
}

int64_t FreeSpinRun::betPerLine(int spinType) const {
    return spinType == korvel::free_spin ? _betPerLine : 0;
}

int FreeSpinRun::lines(int spinType) const {
    return spinType == korvel::free_spin ? _lines : 0;
}
