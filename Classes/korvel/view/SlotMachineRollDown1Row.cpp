/*
 * Spins a row of reels with staggered starts and equal rolling times, on top of the inherited
 * set-up, targets and landing reports. Special handlers and the result callback still run through
 * _spinOver(); only the win presentation is replaced by a log line.
 */
#include "korvel/view/SlotMachineRollDown1Row.h"

#include <cmath>

#include "korvel/view/ReelRollDown1Row.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Log.h"

SlotMachineRollDown1Row* SlotMachineRollDown1Row::create() {
    auto* view = new SlotMachineRollDown1Row();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void SlotMachineRollDown1Row::_prepare() {
    _prepareReels([] { return static_cast<ReelRollDown*>(ReelRollDown1Row::create()); });
}

void SlotMachineRollDown1Row::_spin() {
    // The bet and type are fixed whatever request holds, though request still goes into the charge
    // and result reports.
    result = engine.spin(1, 1);
    if (!_charge(result)) return;
    _setTargets();
    float last = static_cast<float>(reel_views.size()) - 1;
    for (size_t i = 0; i < reel_views.size(); ++i) {
        ReelRollDown* reel = reel_views[i];
        // The distance from the last column sets the wait: 3 reels with an interval of 0.2 start
        // after 0.4, 0.2 and 0 seconds.
        float start = std::fabs(static_cast<float>(i) - last) * conf.row_interval;
        stage::Sequence* sequence = stage::Sequence::create(
            stage::DelayTime::create(start), stage::CallFunc::create([reel] { reel->spin(); }),
            stage::DelayTime::create(kRollTime), stage::CallFunc::create([reel] { reel->stop(); }), nullptr);
        sequence->setTag(kReelSequenceTag + static_cast<int>(i));
        reel->runAction(sequence);
    }
    stage::log("result,%s", result.get_desc().c_str());
}

void SlotMachineRollDown1Row::_onWin() {
    stage::log("slot machine 1row, on win not implemented");
}
