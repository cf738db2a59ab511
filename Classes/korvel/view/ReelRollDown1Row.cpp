/*
 * Lands a reel in fixed times instead of deriving them from the rolling speed, reusing the
 * inherited stacking, distance and clean-up steps.
 */
#include "korvel/view/ReelRollDown1Row.h"

#include "korvel/view/SymbolView.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Spawn.h"
#include "stage/base/Create.h"

namespace {
constexpr float kSquashedScaleY = 0.1f;
constexpr float kMoveDuration = 0.5f;
constexpr float kGrowDuration = 1.0f;
constexpr float kSettleDelay = 1.5f;
}  // namespace

ReelRollDown1Row* ReelRollDown1Row::create() {
    return stage::makeAutoreleased(new ReelRollDown1Row(), &ReelRollDown1Row::init);
}

void ReelRollDown1Row::stop() {
    _stackTarget();
    // The target has to be stacked first, because the distance is measured from the new front
    // node.
    float d = _landingDistance();
    if (!symbol_nodes.empty()) symbol_nodes.front()->setScaleY(kSquashedScaleY);
    for (korvel::SymbolView* node : symbol_nodes) {
        node->runAction(stage::Spawn::create(stage::MoveBy::create(kMoveDuration, stage::Vec2(0, -d)),
                                             stage::ScaleTo::create(kGrowDuration, 1.f), nullptr));
    }
    unschedule(kCheckoutKey);
    // The wait outlasts the 1-second growth, so old nodes are removed and the landing reported
    // after both actions end.
    scheduleOnce([this](float) { _uncheckout(); }, kSettleDelay, kUncheckoutKey);
}
