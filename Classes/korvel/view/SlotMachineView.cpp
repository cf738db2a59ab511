#include "korvel/view/SlotMachineView.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "korvel/random_source.h"
#include "korvel/view/LookslineView.h"
#include "korvel/view/PaylineView.h"
#include "korvel/view/SymbolView.h"

namespace korvel {

namespace {
constexpr int kColorRange = 255;
}

void SlotMachineView::prepare(const korvel::engine& e, const wwMachineConf& c) {
    engine = e;
    conf = c;
    conf.symbols = engine.spinner.all_symbols;
    _preparePaylineColors();
    _prepare();
    payline_view = getPayline();
    payline_view->prepare(conf);
    addChild(payline_view);
    looksline_view = getLooksline();
    looksline_view->prepare(conf, this);
    addChild(looksline_view);
}

void SlotMachineView::_preparePaylineColors() {
    for (size_t i = 0; i < engine.parser.paylines.size(); ++i) {
        wwMachineConf::rgb color;
        color.r = static_cast<uint8_t>(random_source::below(kColorRange));
        color.g = static_cast<uint8_t>(random_source::below(kColorRange));
        color.b = static_cast<uint8_t>(random_source::below(kColorRange));
        conf.payline_colors.emplace(static_cast<int>(i), color);  // a colour given by the game stays
    }
}

int SlotMachineView::spin(const wwSpinConf& r) {
    if (spinning) return kSpinRefused;
    request = r;
    spinning = true;
    if (payline_view) payline_view->clear();
    if (looksline_view) looksline_view->clear();
    _spin();
    return spinning ? kSpinAccepted : kSpinAbandoned;
}

bool SlotMachineView::_charge(const result& r) {
    if (!conf.on_charge) return true;
    wwResultConf report;
    report.spin = request;
    report.result = r;
    if (conf.on_charge(report)) return true;
    spinning = false;
    return false;
}

void SlotMachineView::stop() {}

SymbolView* SlotMachineView::getSymbol(const wicombcell&, bool) {
    return nullptr;
}

LookslineView* SlotMachineView::getLooksline() {
    return LookslineView::create();
}

PaylineView* SlotMachineView::getPayline() {
    return PaylineView::create();
}

void SlotMachineView::_prepare() {}

void SlotMachineView::_spin() {}

void SlotMachineView::_parserWicombs(const result& r) {
    std::vector<wicombination> rules = r.wicombinations;
    std::stable_sort(rules.begin(), rules.end(),
                     [](const wicombination& a, const wicombination& b) { return a.code < b.code; });
    using Handler = std::function<void(const wwMachineConf::symbol_nodes&)>;
    std::vector<std::pair<Handler, std::vector<wicombcell>>> met;
    for (const wicombination& rule : rules) {
        auto handler = conf.special_handlers.find(rule.code);
        if (handler != conf.special_handlers.end() && handler->second)
            met.emplace_back(handler->second, rule.cells);
    }
    for (const auto& [handler, cells] : met) {
        wwMachineConf::symbol_nodes nodes;
        for (const wicombcell& cell : cells) {
            if (SymbolView* node = getSymbol(cell, true)) nodes.push_back(node);
        }
        handler(nodes);
    }
}

}  // namespace korvel
