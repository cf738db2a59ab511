/*
 * Draws a run's chart as two panels on one PLplot page and saves it as SVG or PNG. write() checks
 * the extension and the file first, then sets up the page, because PLplot takes those settings at
 * plinit(). Each panel method advances to the next subpage, so the order of the two calls decides
 * which is on top. Colour and line style are PLplot's global state and last until changed.
 */
#include "Chart.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace slotsim {

namespace {

// If kWinBands grows and this list does not, the missing entries are null pointers that go on to
// plmtex.
const char* const kBandLabels[Tally::kWinBands] = {"0",     "<1",    "1-2",    "2-5",     "5-10",
                                                   "10-20", "20-50", "50-100", "100-200", "200+"};

void box(PLFLT x0, PLFLT x1, PLFLT y1) {
    PLFLT x[] = {x0, x1, x1, x0};
    PLFLT y[] = {0, 0, y1, y1};
    plfill(4, x, y);
}

// The size test comes first, because the subtraction would wrap for a text shorter than the tail.
// Case counts, so ".PNG" does not match ".png".
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Chart::Chart(int machine, const Tally& tally, const std::vector<Simulation::Point>& trace, double exactRtp)
    : _machine(machine), _tally(tally), _trace(trace), _exact(exactRtp) {}

void Chart::_distribution() const {
    pladv(0);
    plvpor(0.08, 0.97, 0.14, 0.88);
    // At least 1, so that an empty or winless tally gives bars of height 0 instead of a division
    // by zero.
    const double spins = static_cast<double>(std::max<uint64_t>(1, _tally.spins));
    const double win = static_cast<double>(std::max<int64_t>(1, _tally.winSum));
    double top = 0;
    for (size_t b = 0; b < Tally::kWinBands; ++b)
        top = std::max({top, static_cast<double>(_tally.bandSpins[b]) / spins,
                        static_cast<double>(_tally.bandWin[b]) / win});
    // A highest bar of 0.62 gives ceil(7.13) / 10 = 0.8. With no bars top stays 0, and the 0.1
    // below keeps the window from having no height.
    top = std::min(1.0, std::ceil(top * 11.5) / 10);  // a tenth above the highest bar, at least
    plwind(0, static_cast<PLFLT>(Tally::kWinBands), 0, std::max(top, 0.1));
    plcol0(15);
    plbox("bc", 0, 0, "bcgnstv", 0, 0);
    for (size_t b = 0; b < Tally::kWinBands; ++b) {
        const PLFLT x = static_cast<PLFLT>(b);
        plcol0(9);
        box(x + 0.1, x + 0.48, static_cast<double>(_tally.bandSpins[b]) / spins);
        plcol0(3);
        box(x + 0.52, x + 0.9, static_cast<double>(_tally.bandWin[b]) / win);
        plcol0(15);
        // plmtex takes the place along the axis as a fraction of the viewport: with ten bands,
        // band 3 is centred at 0.35.
        plmtex("b", 1.5, (x + 0.5) / static_cast<PLFLT>(Tally::kWinBands), 0.5, kBandLabels[b]);
    }
    char title[96];
    std::snprintf(title, sizeof title,
                  "machine %d: the win distribution (blue: share of spins, green: share of return)",
                  _machine);
    plmtex("b", 3.2, 0.5, 0.5, "win, in total bets");
    pllab("", "share", title);
}

void Chart::_running() const {
    pladv(0);
    plvpor(0.08, 0.97, 0.12, 0.88);
    // The subpage is already taken, so an empty trace leaves its panel blank; front() and back()
    // below need a point.
    if (_trace.empty()) return;
    // The first blocks' bands are wide: frame the return where the run has settled.
    const Simulation::Point& last = _trace.back();
    // An exact return of 0.95, a last one of 0.96 and a half of 0.002 frame 0.938 to 0.972. The
    // 1e-4 keeps the frame open when half is 0.
    double low = std::min(_exact, last.rtp) - 6 * std::max(last.half, 1e-4);
    double high = std::max(_exact, last.rtp) + 6 * std::max(last.half, 1e-4);
    const double x0 = std::log10(static_cast<double>(_trace.front().spins));
    const double x1 = std::max(x0 + 1e-3, std::log10(static_cast<double>(last.spins)));
    plwind(x0, x1, low, high);
    plcol0(15);
    plbox("bcglnst", 0, 0, "bcgnstv", 0, 0);
    std::vector<PLFLT> x, upper, lower, mid;
    for (const Simulation::Point& p : _trace) {
        x.push_back(std::log10(static_cast<double>(p.spins)));
        mid.push_back(std::clamp(p.rtp, low, high));
        upper.push_back(std::clamp(p.rtp + p.half, low, high));
        lower.push_back(std::clamp(p.rtp - p.half, low, high));
    }
    std::vector<PLFLT> px(x), py(upper);
    // The upper edge left to right, then the lower edge right to left, make one closed outline for
    // plfill.
    px.insert(px.end(), x.rbegin(), x.rend());
    py.insert(py.end(), lower.rbegin(), lower.rend());
    plcol0(7);
    if (px.size() >= 3)
        plfill(static_cast<PLINT>(px.size()), px.data(), py.data());  // a run of one block has no band
    plcol0(1);
    plline(static_cast<PLINT>(x.size()), x.data(), mid.data());
    PLFLT ex[] = {x0, x1};
    PLFLT ey[] = {_exact, _exact};
    plcol0(3);
    pllsty(2);
    plline(2, ex, ey);
    pllsty(1);
    plcol0(15);
    pllab("spins", "return (total bets)",
          "running return (red), its 95% band (grey), the exact return (green)");
}

// Opening with "wb" creates the file or empties an existing one, so even this probe discards an
// older chart.
bool Chart::writable(const std::string& file, std::string& error) {
    std::FILE* probe = std::fopen(file.c_str(), "wb");
    if (probe == nullptr) {
        error = "cannot write the chart " + file;
        return false;
    }
    std::fclose(probe);
    return true;
}

bool Chart::write(const std::string& file, std::string& error) const {
    const bool png = endsWith(file, ".png");
    if (!png && !endsWith(file, ".svg")) {
        error = "the chart's file must end in .svg or .png: " + file;
        return false;
    }
    // PLplot ends the process when it cannot open its file: find that out first.
    if (!writable(file, error)) return false;
    plsdev(png ? "pngcairo" : "svg");
    plsfnam(file.c_str());
    plspage(0, 0, 1000, 900, 0, 0);
    plscolbg(255, 255, 255);
    // Colour 15 is white by default and would vanish on the white background.
    plscol0(15, 0, 0, 0);
    plssub(1, 2);
    plinit();
    _distribution();
    _running();
    plend();
    return true;
}

}  // namespace slotsim
