#include "dialogs/store/SpecialSaleCountdown.h"

#include "data/FiniteTimer.h"
#include "data/wwFTConf.h"
#include "stage/base/Log.h"

FiniteTimer* SpecialSaleCountdown::create() {
    FiniteTimer* timer = FiniteTimer::create();
    wwFTConf conf;
    conf.font = "fnt-timer.fnt";
    conf.key = kKey;
    conf.hours = kHours;
    conf.hasBar = false;
    // The handler lives in the timer, so the timer outlives every call of it.
    conf.onFinish = [timer] {
        stage::log("timer stop");
        timer->consume();
    };
    timer->prepare(conf);
    return timer;
}
