/*
 * Holds the frame that all machines share: setting up the layers, admitting one spin at a time,
 * charging it and calling special handlers. prepare() comes first and builds the parts through the
 * virtual _prepare(), getPayline() and getLooksline(). spin() then sets the spinning flag and
 * hands over to _spin(); a subclass clears the flag when its reels have landed, and _charge()
 * clears it on a refusal.
 */
#include "korvel/view/SlotMachineView.h"

#include <algorithm>
#include <cmath>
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
// Lines cross the dark gaps between reels: no colour darker than this (0..255 luminance).
constexpr float kMinLineLuminance = 150.f;

// A saturated colour of the given hue (0..1), lifted towards white until it is bright enough.
wwMachineConf::rgb brightColor(float hue, float saturation) {
    // Hue 0.25 gives h 1.5 and x 0.5, which in sector 1 means full green, half red and no blue.
    float h = hue * 6.f, x = 1.f - std::fabs(std::fmod(h, 2.f) - 1.f);
    float rgb[3] = {0, 0, 0};
    int sector = static_cast<int>(h) % 6;
    // Each row names the full channel, then the partial one, then the one left at zero.
    const int order[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
    rgb[order[sector][0]] = 1.f;
    rgb[order[sector][1]] = x;
    for (float& c : rgb) c = 255.f * (1.f - saturation * (1.f - c));
    float luminance = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
    if (luminance < kMinLineLuminance) {
        // The luminance weights add up to 1, so this mix with white lands exactly on the minimum.
        // Pure blue has luminance 29.07, so t is about 0.535 and the colour becomes (136, 136,
        // 255).
        float t = (kMinLineLuminance - luminance) / (255.f - luminance);
        for (float& c : rgb) c += (255.f - c) * t;
    }
    wwMachineConf::rgb color;
    color.r = static_cast<uint8_t>(std::lround(rgb[0]));
    color.g = static_cast<uint8_t>(std::lround(rgb[1]));
    color.b = static_cast<uint8_t>(std::lround(rgb[2]));
    return color;
}
}  // namespace

void SlotMachineView::prepare(const korvel::engine& e, const wwMachineConf& c) {
    engine = e;
    conf = c;
    // The symbols and the colours must be in conf before the reels and the looksline view take
    // their copies of it.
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
        // Three draws per line, as ever, so the numbers that follow stay the same.
        float hue = static_cast<float>(random_source::below(kColorRange)) / kColorRange;
        float saturation =
            0.75f + 0.25f * static_cast<float>(random_source::below(kColorRange)) / kColorRange;
        (void)random_source::below(kColorRange);
        conf.payline_colors.emplace(static_cast<int>(i),
                                    brightColor(hue, saturation));  // a game's colour stays
    }
}

int SlotMachineView::spin(const wwSpinConf& r) {
    // Refused before request is overwritten, so the running spin still reports its own request.
    if (spinning) return kSpinRefused;
    request = r;
    // Set before _spin(), because a refused charge clears it again and the return value below is
    // read from it.
    spinning = true;
    if (payline_view) payline_view->clear();
    if (looksline_view) looksline_view->clear();
    _spin();
    return spinning ? kSpinAccepted : kSpinAbandoned;
}

bool SlotMachineView::_charge(const result& r) {
    // Without a callback each spin goes ahead. After false the caller must return without starting
    // the reels, as the machine already accepts a new spin.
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
    // Handlers run in ascending code order, and rules with equal codes keep the order they had in
    // the result.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const wicombination& a, const wicombination& b) { return a.code < b.code; });
    using Handler = std::function<void(const wwMachineConf::symbol_nodes&)>;
    // Handlers and cells are copied here before the first call, so a handler that changes the
    // configuration or the result does not disturb the rest.
    std::vector<std::pair<Handler, std::vector<wicombcell>>> met;
    for (const wicombination& rule : rules) {
        auto handler = conf.special_handlers.find(rule.code);
        // An entry may hold an empty function, and calling that would throw.
        if (handler != conf.special_handlers.end() && handler->second)
            met.emplace_back(handler->second, rule.cells);
    }
    for (const auto& [handler, cells] : met) {
        wwMachineConf::symbol_nodes nodes;
        for (const wicombcell& cell : cells) {
            // Cells without a symbol are left out, so a handler can get fewer nodes than the rule
            // has cells, even none. Rows here count nodes, not the cells a tall symbol covers.
            if (SymbolView* node = getSymbol(cell, true)) nodes.push_back(node);
        }
        handler(nodes);
    }
}

}  // namespace korvel
