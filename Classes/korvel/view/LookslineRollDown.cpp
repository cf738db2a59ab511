/*
 * Shows a line of symbols by hiding the machine's own views and turning copies of them in their
 * place. display calls clear, then walks the columns; _copyOf places each copy where its original
 * stands, and _pause builds the wait between turns. The originals and the copies are recorded in
 * hidden_nodes and copies.
 */
#include "korvel/view/LookslineRollDown.h"

#include <vector>

#include "korvel/utils2.h"
#include "korvel/view/SlotMachineView.h"
#include "korvel/view/SymbolView.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/OrbitCamera.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Spawn.h"
#include "stage/actions/TargetedAction.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/labels/Label.h"

namespace {
// Copies with this symbol type get the pulsing label during their pause.
constexpr int kWildType = 2;
constexpr float kTurnDuration = 1.f;
constexpr float kPauseDuration = 3.f;
constexpr float kLabelY = 35.f;
constexpr float kPulseScale = 2.f;
constexpr float kPulseStep = 0.1f;
}  // namespace

LookslineRollDown* LookslineRollDown::create() {
    return stage::makeAutoreleased(new LookslineRollDown(), &LookslineRollDown::init);
}

void LookslineRollDown::display(const korvel::outcome& o) {
    stage::log(">>0.)draw looksline:%s", korvel::utils2::vint_2_str(o.payline).c_str());
    stage::log(">>1.)draw looksline:%s", korvel::utils2::vint_2_str(o.lookline).c_str());
    // Comes before the machine check, so it runs even when there is no machine to draw from.
    clear();
    if (!machine) return;
    // Both lists are indexed by column: payline {1, 0, 2} with lookline {1, 0, 1} picks row 1 of
    // column 0 and row 2 of column 2.
    for (size_t i = 0; i < o.lookline.size() && i < o.payline.size(); ++i) {
        if (o.lookline[i] == 0) continue;
        korvel::wicombcell cell;
        cell.row = o.payline[i];
        cell.col = static_cast<int>(i);
        korvel::SymbolView* node = machine->getSymbol(cell, false);
        if (!node) continue;
        node->setVisible(false);
        // The extra reference keeps the recorded pointer valid even if the view's parent drops it,
        // and it has to be matched by a release.
        node->retain();
        hidden_nodes.push_back(node);
        korvel::SymbolView* copy = _copyOf(node);
        addChild(copy);
        copies.push_back(copy);
        // One turn takes 1 second and the pause 3, so a copy repeats every 4 seconds.
        auto* turn = stage::OrbitCamera::create(kTurnDuration, 1, 0, 0, 360, 0, 0);
        copy->runAction(stage::RepeatForever::create(stage::Sequence::create(turn, _pause(copy), nullptr)));
    }
}

korvel::SymbolView* LookslineRollDown::_copyOf(korvel::SymbolView* node) {
    korvel::SymbolView* copy = korvel::SymbolView::create();
    copy->setSymbol(node->symbol, conf);
    // The copy becomes a child of this node, not of the original's parent, so the position goes
    // through world space. A world x of 300 with an offset.x of 40 gives 260.
    stage::Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    copy->setPosition(world.x - conf.offset.x, world.y - conf.offset.y);
    return copy;
}

stage::FiniteTimeAction* LookslineRollDown::_pause(korvel::SymbolView* copy) {
    stage::FiniteTimeAction* wait = stage::DelayTime::create(kPauseDuration);
    if (copy->symbol.type != kWildType || conf.wild_font.empty()) return wait;
    stage::Label* label = stage::Label::createWithBMFont(conf.wild_font, "WILD");
    if (!label) return wait;
    label->setPosition(copy->getContentSize().width / 2, kLabelY);
    copy->addChild(label);
    std::vector<stage::FiniteTimeAction*> pulses;
    for (int i = 0; i < label->getStringLength(); ++i) {
        stage::Sprite* letter = label->getLetter(i);
        if (!letter) continue;
        // The whole action runs on the copy, so each pulse is redirected to its own letter.
        pulses.push_back(stage::TargetedAction::create(
            letter, stage::Sequence::create(stage::ScaleTo::create(kPulseStep, kPulseScale),
                                            stage::ScaleTo::create(kPulseStep, 1.f), nullptr)));
    }
    if (pulses.empty()) return wait;
    // Letters pulse one after another beside the wait: four letters at 0.2 seconds each take 0.8,
    // so the 3-second wait still sets the length.
    return stage::Spawn::create(wait, stage::Sequence::create(pulses), nullptr);
}
