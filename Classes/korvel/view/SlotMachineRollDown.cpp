/*
 * Carries a spin from the engine's result to the presented wins. _spin() settles the result and
 * the charge before a reel moves, gives the reels their columns and starts a timed sequence on
 * each. Landed reels call _spinOver(), where the last column ends the spin, reports it and, on a
 * payout, starts _onWin(). win_lines and win_outcomes run in parallel, and win_line_counter picks
 * the next pair for _onWinLine().
 */
#include "korvel/view/SlotMachineRollDown.h"

#include <cstdlib>

#include "korvel/view/LookslineRollDown.h"
#include "korvel/view/PaylineRollDown.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SymbolView.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/base/Log.h"
#include "stage/scene/LayerColor.h"

namespace {
constexpr uint8_t kDimAlpha = 120;
}

SlotMachineRollDown* SlotMachineRollDown::create() {
    auto* view = new SlotMachineRollDown();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

korvel::LookslineView* SlotMachineRollDown::getLooksline() {
    return LookslineRollDown::create();
}

korvel::PaylineView* SlotMachineRollDown::getPayline() {
    return PaylineRollDown::create();
}

void SlotMachineRollDown::_prepare() {
    _prepareReels([] { return ReelRollDown::create(); });
}

void SlotMachineRollDown::_prepareReels(const std::function<ReelRollDown*()>& makeReel) {
    // This window only dresses the reels at the start; it is not stored in result.
    korvel::window opening = engine.spinner.spin(false);
    stage::log("prepare window,%s", opening.get_desc().c_str());
    float w = conf.reel_size.width;
    for (int i = 0; i < engine.spinner.cols; ++i) {
        ReelRollDown* reel = makeReel();
        reel->setPosition(conf.position.x + static_cast<float>(i) * conf.spacing + static_cast<float>(i) * w,
                          conf.position.y);
        // A window with too few reels gives the remaining columns an empty start.
        korvel::reel column =
            static_cast<size_t>(i) < opening.reels.size() ? opening.reels[i] : korvel::reel();
        reel->prepare(column, conf, [this](korvel::ReelView* sender) { _spinOver(sender); });
        addChild(reel);
        reel_views.push_back(reel);
    }
    // The gaps lie between columns only: 5 columns of 100 with spacing 10 make 540.
    float width = static_cast<float>(conf.cols) * w + static_cast<float>(conf.cols - 1) * conf.spacing;
    dim_layer = stage::LayerColor::create(stage::Color4B(0, 0, 0, kDimAlpha), width, conf.reel_size.height);
    dim_layer->setAnchorPoint(stage::Vec2(0, 0));
    dim_layer->setPosition(conf.position.x, conf.position.y);
    dim_layer->setScale(1.f);
    dim_layer->setVisible(false);
    // Added after the reels to cover them, but before prepare() adds the payline and looksline
    // views, which therefore stay undimmed.
    addChild(dim_layer);
}

void SlotMachineRollDown::_spin() {
    win_lines.clear();
    win_outcomes.clear();
    _hideDimLayer();
    // Left running, the old timers would draw the last spin's lines over the rolling reels.
    _cancelWinLines();
    result = request.debug ? engine.spin_debug(request.reels, request.bet)
                           : engine.spin(request.bet, request.type);
    // On a refusal _charge() has already cleared spinning, so spin() can return kSpinAbandoned; no
    // reel has been touched yet.
    if (!_charge(result)) {
        stage::log("spin abandoned: not charged");
        return;
    }
    // Comes before the sequences, since spin() needs the reset speed and stop() needs the target.
    _setTargets();
    bool anticipating = _anticipates();
    for (size_t k = 0; k < reel_views.size(); ++k) _runReelSequence(k, anticipating);
    stage::log("result,%s", result.get_desc().c_str());
}

void SlotMachineRollDown::_hideDimLayer() {
    // A presentation that has not shown the dim layer yet must not darken the next spin.
    dim_layer->stopAllActions();
    dim_layer->setVisible(false);
}

void SlotMachineRollDown::_cancelWinLines() {
    // _onWin() tags by outcome index, so an outcome is covered here only while its index is below
    // the number of paylines.
    for (size_t i = 0; i < engine.parser.paylines.size(); ++i)
        stopActionByTag(kWinLineTag + static_cast<int>(i));
}

void SlotMachineRollDown::_setTargets() {
    const std::vector<korvel::reel>& reels = result.window.reels;
    for (size_t k = 0; k < reel_views.size(); ++k) {
        korvel::reel column;
        if (k < reels.size()) {
            column = reels[k];
        } else {
            // The index is needed even for an empty column: _spinOver() recognises the last reel
            // by it, and without it the spin would not end.
            column.index = static_cast<int>(k);
            column.capacity = conf.rows;
        }
        reel_views[k]->normalize();
        reel_views[k]->setTar(column);
    }
}

bool SlotMachineRollDown::_anticipates() const {
    const std::vector<korvel::reel>& reels = result.window.reels;
    // Leaves out the last column, the one that is sped up: with 5 columns, one anticipation code
    // in columns 0 to 3 is enough.
    for (int k = 0; k + 1 < conf.cols && static_cast<size_t>(k) < reels.size(); ++k) {
        for (const korvel::symbol& s : reels[k].symbols) {
            if (conf.is_anticipation_code(s.code)) return true;
        }
    }
    return false;
}

void SlotMachineRollDown::_runReelSequence(size_t column, bool anticipating) {
    ReelRollDown* reel = reel_views[column];
    std::vector<stage::FiniteTimeAction*> steps;
    steps.push_back(stage::DelayTime::create(0));
    steps.push_back(stage::CallFunc::create([reel] { reel->spin(); }));
    // Column 4 starts to land 4 + 4 * 0.2 = 4.8 seconds after the spin; as an anticipating last
    // reel it lands at 11.8 seconds.
    steps.push_back(stage::DelayTime::create(kFirstLanding + kLandingStep * static_cast<float>(column)));
    if (anticipating && static_cast<int>(column) + 1 == conf.cols) {
        steps.push_back(stage::CallFunc::create([reel] { reel->speedMe(); }));
        steps.push_back(stage::DelayTime::create(kAnticipation));
    }
    steps.push_back(stage::CallFunc::create([reel] { reel->stop(); }));
    stage::Sequence* sequence = stage::Sequence::create(steps);
    // The tag lets stop() cancel the steps that have not run yet.
    sequence->setTag(kReelSequenceTag + static_cast<int>(column));
    reel->runAction(sequence);
}

void SlotMachineRollDown::stop() {
    for (size_t i = 0; i < reel_views.size(); ++i) {
        ReelRollDown* reel = reel_views[i];
        // Cancels the pending speedMe() and stop() calls before the quick landing is queued.
        reel->stopActionByTag(kReelSequenceTag + static_cast<int>(i));
        // Column 4 lands after 0.4 seconds. A reel that has already begun to land ignores the
        // extra call, because its rolling flag is false.
        reel->runAction(stage::Sequence::create(stage::DelayTime::create(kStopStep * static_cast<float>(i)),
                                                stage::CallFunc::create([reel] { reel->stop(); }), nullptr));
    }
}

void SlotMachineRollDown::_spinOver(korvel::ReelView* sender) {
    // Each reel reports its landing, but only the one with the last column's index ends the spin.
    if (sender->getTar().index + 1 != conf.cols) return;
    // Cleared before the handlers and the report, so that the game can start its next spin from
    // inside them.
    spinning = false;
    _parserWicombs(result);
    if (conf.on_result) {
        korvel::wwResultConf report;
        report.spin = request;
        report.result = result;
        conf.on_result(report);
    }
    // A spin the game started from its report owns the reels now; presenting the old lines over it
    // would show them on the wrong symbols.
    if (!spinning && result.payout != 0) _onWin();
}

void SlotMachineRollDown::_onWin() {
    win_lines.clear();
    win_outcomes.clear();
    // Starts again with the lists, as the timed calls carry no index of their own.
    win_line_counter = 0;
    dim_layer->runAction(
        stage::Sequence::create(stage::DelayTime::create(kFirstWinLine), stage::Show::create(), nullptr));
    float delay = kFirstWinLine;
    for (size_t i = 0; i < result.outcomes.size(); ++i) {
        const korvel::outcome& o = result.outcomes[i];
        // Losing outcomes use up no time, but i still counts them. Wins at outcomes 1 and 4 show
        // at 0.5 and 3.5 seconds with tags 10001 and 10004.
        if (!o.is_win) continue;
        korvel::wwPayline line;
        line.indexs = o.payline;
        // The colours are keyed by payline index, so i has to be the outcome's place in the full
        // list, not its place among the wins.
        auto color = conf.payline_colors.find(static_cast<int>(i));
        if (color != conf.payline_colors.end()) line.color = color->second;
        win_lines.push_back(line);
        win_outcomes.push_back(o);
        stage::Sequence* present = stage::Sequence::create(
            stage::DelayTime::create(delay), stage::CallFunc::create([this] { _onWinLine(); }), nullptr);
        present->setTag(kWinLineTag + static_cast<int>(i));
        runAction(present);
        delay += kWinLineStep;
    }
}

void SlotMachineRollDown::_onWinLine() {
    if (win_lines.empty()) return;
    size_t k = static_cast<size_t>(win_line_counter);
    ++win_line_counter;
    // Guards against a timed call that finds no entry left for it.
    if (k >= win_lines.size()) return;
    payline_view->display(win_lines[k]);
    looksline_view->display(win_outcomes[k]);
}

// Finds a landed symbol either by its place in the column or by the cell row it covers. A negative
// or too large column or row is logged and gives null, so callers must check the result.
korvel::SymbolView* SlotMachineRollDown::getSymbol(const korvel::wicombcell& cell, bool by_position) {
    if (cell.col >= 0 && static_cast<size_t>(cell.col) < reel_views.size() && cell.row >= 0) {
        const std::vector<korvel::SymbolView*>& nodes = reel_views[cell.col]->symbol_nodes;
        if (by_position) {
            if (static_cast<size_t>(cell.row) < nodes.size()) return nodes[cell.row];
        } else {
            // Counts rows from the top by symbol size. For sizes 1, 2 and 1, row 2 belongs to the
            // second node, whereas by position it would be the third.
            int cells = 0;
            for (korvel::SymbolView* node : nodes) {
                cells += node->symbol.pc;
                if (cell.row < cells) return node;
            }
        }
    }
    stage::log("can not find ccsymbol at col:%d, row:%d", cell.col, cell.row);
    return nullptr;
}
