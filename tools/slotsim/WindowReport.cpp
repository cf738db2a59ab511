/*
 * Checks a typed window, has the engine evaluate it, and renders the stored result as JSON or as a
 * text table. evaluate must succeed before json or table has anything to show, since both read
 * only the result it stores. Both walk the outcomes, skip the losing ones and pair the rest with
 * the line numbers from _lineIndexes, so the three loops have to filter in the same way and keep
 * the same order.
 */
#include "WindowReport.h"

#include <algorithm>

#include "JsonWriter.h"
#include "korvel/utils2.h"

namespace slotsim {

namespace {

// A linear search over the machine's symbols, run for each piece so that the engine is handed only
// codes it has.
bool knownCode(const korvel::engine& engine, int code) {
    const std::vector<korvel::symbol>& symbols = engine.spinner.all_symbols;
    return std::any_of(symbols.begin(), symbols.end(),
                       [code](const korvel::symbol& s) { return s.code == code; });
}

void numbers(JsonWriter& out, const std::vector<int>& values) {
    out.beginArray();
    for (int v : values) out.number(v);
    out.endArray();
}

}  // namespace

WindowReport::WindowReport(const korvel::engine& engine) : _engine(engine) {}

bool WindowReport::evaluate(const std::string& window, int64_t bet, std::string& error) {
    // The reel count is checked first, so an error about a position always refers to a window with
    // the right number of reels.
    const std::vector<std::string> reels = korvel::utils2::split(window, ";");
    if (reels.size() != static_cast<size_t>(_engine.spinner.cols)) {
        error = "--window needs " + std::to_string(_engine.spinner.cols) +
                " reels separated by ';', it has " + std::to_string(reels.size());
        return false;
    }
    for (size_t r = 0; r < reels.size(); ++r) {
        const std::vector<std::string> pieces = korvel::utils2::split(reels[r], ",");
        for (size_t p = 0; p < pieces.size(); ++p) {
            // Reels are counted from 1 and positions from 0 in the message: the second code of the
            // first reel is "reel 1, position 1".
            const std::string where =
                "--window reel " + std::to_string(r + 1) + ", position " + std::to_string(p);
            // The text must pass is_int before read_int converts it for the symbol lookup.
            if (!korvel::utils2::is_int(pieces[p])) {
                error = where + ": \"" + pieces[p] + "\" is not a number";
                return false;
            }
            if (!knownCode(_engine, korvel::utils2::read_int(pieces[p]))) {
                error = where + ": the machine has no symbol " + pieces[p];
                return false;
            }
        }
    }
    // Reached only when every piece has passed, so a refused window leaves the earlier result in
    // place.
    _result = _engine.spin_debug(reels, bet);
    return true;
}

std::vector<int> WindowReport::_lineIndexes() const {
    std::vector<bool> used(_engine.parser.paylines.size(), false);
    std::vector<int> indexes;
    for (const korvel::outcome& o : _result.outcomes) {
        if (!o.is_win) continue;
        int found = -1;
        // Equal lines configured twice are told apart by taking each position once.
        for (size_t i = 0; i < _engine.parser.paylines.size() && found < 0; ++i) {
            if (!used[i] && _engine.parser.paylines[i] == o.payline) found = static_cast<int>(i);
        }
        if (found >= 0) used[static_cast<size_t>(found)] = true;
        indexes.push_back(found);
    }
    return indexes;
}

std::string WindowReport::json() const {
    JsonWriter out;
    out.beginObject();
    out.key("payout").number(_result.payout);
    out.key("five_of_kind").boolean(_result.five_of_kind);
    out.key("outcomes").beginArray();
    const std::vector<int> indexes = _lineIndexes();
    // Advances on winning outcomes only, because indexes has no entries for the losing ones.
    size_t paying = 0;
    for (const korvel::outcome& o : _result.outcomes) {
        if (!o.is_win) continue;
        out.beginObject();
        out.key("index").number(indexes[paying++]);
        out.key("payline");
        numbers(out, o.payline);
        out.key("payout").number(o.payout);
        out.key("lookline");
        numbers(out, o.lookline);
        out.endObject();
    }
    out.endArray();
    out.key("wicombinations").beginArray();
    for (const korvel::wicombination& met : _result.wicombinations) {
        out.beginObject();
        out.key("code").number(met.code);
        out.key("numb").number(met.numb);
        out.key("cells").beginArray();
        for (const korvel::wicombcell& cell : met.cells)
            out.beginArray().number(cell.row).number(cell.col).endArray();
        out.endArray();
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return out.str() + "\n";
}

std::string WindowReport::table() const {
    std::string text = "window (rows from the top, reels left to right):\n";
    // The tallest reel sets the number of rows; shorter reels show "-" in the rows they lack.
    size_t rows = 0;
    for (const korvel::reel& r : _result.window.reels) rows = std::max(rows, r.codes.size());
    for (size_t row = 0; row < rows; ++row) {
        text += " ";
        for (const korvel::reel& r : _result.window.reels) {
            const std::string code = row < r.codes.size() ? std::to_string(r.codes[row].code) : "-";
            // Right-aligns each code in four characters: "12" gets two spaces. The size test keeps
            // the unsigned subtraction from wrapping when a code is longer than four.
            text += std::string(code.size() < 4 ? 4 - code.size() : 0, ' ') + code;
        }
        text += "\n";
    }
    text += "payout " + std::to_string(_result.payout) +
            ", five of a kind: " + (_result.five_of_kind ? "yes" : "no") + "\n";
    const std::vector<int> indexes = _lineIndexes();
    text += "paying lines: " + std::to_string(indexes.size()) + "\n";
    size_t paying = 0;
    for (const korvel::outcome& o : _result.outcomes) {
        if (!o.is_win) continue;
        text += "  line " + std::to_string(indexes[paying++]) + " rows " +
                korvel::utils2::vint_2_str(o.payline) + " pays " + std::to_string(o.payout) + ", run " +
                korvel::utils2::vint_2_str(o.lookline) + "\n";
    }
    text += "special rules met: " + std::to_string(_result.wicombinations.size()) + "\n";
    for (const korvel::wicombination& met : _result.wicombinations) {
        text += "  code " + std::to_string(met.code) + " x" + std::to_string(met.numb) + " at";
        for (const korvel::wicombcell& cell : met.cells) {
            text += " (row " + std::to_string(cell.row) + ", col " + std::to_string(cell.col) + ")";
        }
        text += "\n";
    }
    return text;
}

}  // namespace slotsim
