/*
 * Lists each way the normal pool's symbols can stack up to fill one reel, with its chance, and
 * answers queries by summing over those fills. The constructor merges the pool into kinds, numbers
 * the distinct displays, then enumerates the fills and adds them into a table by row and display.
 * Queries read that table, correct it for a special through a second table built once per height,
 * or go over the fills again.
 */
#include "ReelModel.h"

#include "DrawOdds.h"

namespace slotsim {

ReelModel::ReelModel(const korvel::spinner& spinner) : _rows(spinner.rows) {
    const int pool = static_cast<int>(spinner.normal_pool.size());
    for (int i = 0; i < pool; ++i) {
        const korvel::symbol& s = spinner.normal_pool[static_cast<size_t>(i)];
        size_t k = 0;
        // Pool entries alike in type, code and pc become one kind with their chances added, which
        // keeps the list of fills short.
        while (k < _kindList.size() &&
               !(_kindList[k].type == s.type && _kindList[k].code == s.code && _kindList[k].pc == s.pc))
            ++k;
        if (k == _kindList.size()) _kindList.push_back({s.type, s.code, s.pc, 0.0});
        _kindList[k].chance += DrawOdds::below(i, pool);
        _displayOrAdd(s.type, s.code);
    }
    for (const korvel::symbol& s : spinner.special_pool) _displayOrAdd(s.type, s.code);
    _missing = _displayOrAdd(-1, -1);
    std::vector<int> kinds;
    // With no rows the recursion would end at once and record an empty fill of chance 1.
    if (!_kindList.empty() && _rows > 0) _fills(kinds, 0, 1.0);
    // Each row gets a column per display, so the specials and the missing cell must be numbered
    // before this.
    _base.assign(static_cast<size_t>(std::max(_rows, 0)), std::vector<double>(_displays.size(), 0.0));
    for (const fill& f : _fillList) {
        int row = 0;
        for (int k : f.kinds) {
            const int shown =
                display(_kindList[static_cast<size_t>(k)].type, _kindList[static_cast<size_t>(k)].code);
            for (int i = 0; i < _kindList[static_cast<size_t>(k)].pc; ++i)
                _base[static_cast<size_t>(row++)][static_cast<size_t>(shown)] += f.chance;
        }
    }
}

int ReelModel::display(int type, int code) const {
    for (size_t d = 0; d < _displays.size(); ++d) {
        if (_displays[d].type == type && _displays[d].code == code) return static_cast<int>(d);
    }
    return -1;
}

int ReelModel::_displayOrAdd(int type, int code) {
    const int known = display(type, code);
    if (known >= 0) return known;
    _displays.push_back({type, code});
    return static_cast<int>(_displays.size()) - 1;
}

// Extends the fill by each symbol that fits. With 3 rows, A (pc 1, chance 0.75) and B (pc 2,
// chance 0.25), only A fits after B, so the fill B, A gets 0.25 * 0.75 / 0.75 = 0.25.
void ReelModel::_fills(std::vector<int>& kinds, int filled, double chance) {
    if (filled == _rows) {
        _fillList.push_back({chance, kinds});
        return;
    }
    // A symbol taller than the cells left is drawn again: the next symbol is one of those that fit.
    double fitting = 0;
    for (const kind& k : _kindList) fitting += k.pc >= 1 && filled + k.pc <= _rows ? k.chance : 0.0;
    for (size_t k = 0; k < _kindList.size(); ++k) {
        // A pc below 1 would not advance the fill and the recursion would not end. If nothing
        // fits, the division is not reached and no fill is recorded.
        if (_kindList[k].pc < 1 || filled + _kindList[k].pc > _rows) continue;
        kinds.push_back(static_cast<int>(k));
        _fills(kinds, filled + _kindList[k].pc, chance * _kindList[k].chance / fitting);
        kinds.pop_back();
    }
}

const std::vector<std::vector<double>>& ReelModel::_hits(int height) const {
    const auto known = _hitTable.find(height);
    if (known != _hitTable.end()) return known->second;
    // A map keeps its references valid when other heights are added later. This const method
    // writes the table on the first call for a height.
    std::vector<std::vector<double>>& hits = _hitTable[height];
    hits.assign(static_cast<size_t>(_rows), std::vector<double>(_displays.size(), 0.0));
    for (const fill& f : _fillList) {
        const int n = static_cast<int>(f.kinds.size());
        int row = 0;
        for (int i = 0; i < n; ++i) {
            const kind& k = _kindList[static_cast<size_t>(f.kinds[static_cast<size_t>(i)])];
            // The special replaces the symbol drawn for it only when both are as high.
            const double chance = k.pc == height ? f.chance * DrawOdds::below(i, n) : 0.0;
            const int shown = display(k.type, k.code);
            for (int c = 0; c < k.pc; ++c)
                hits[static_cast<size_t>(row++)][static_cast<size_t>(shown)] += chance;
        }
    }
    return hits;
}

double ReelModel::shows(int row, int display) const {
    if (row < 0 || row >= _rows) return display == _missing ? 1.0 : 0.0;
    return _base[static_cast<size_t>(row)][static_cast<size_t>(display)];
}

double ReelModel::showsWith(int row, int display, int height, int special) const {
    if (row < 0 || row >= _rows) return display == _missing ? 1.0 : 0.0;
    const std::vector<double>& hit = _hits(height)[static_cast<size_t>(row)];
    double replaced = 0;
    for (double h : hit) replaced += h;
    // If a row shows A 0.6 and B 0.4, and the special hits A 0.2 and B 0.1, the row then shows A
    // 0.4, B 0.3 and the special 0.3.
    return shows(row, display) - hit[static_cast<size_t>(display)] + (display == special ? replaced : 0.0);
}

// Counts symbols, not cells: one of pc 2 counts once. Each symbol in a fill takes at least one
// row, so no count exceeds the row number.
std::vector<double> ReelModel::codeCount(int code, int height, int specialCode) const {
    std::vector<double> count(static_cast<size_t>(std::max(_rows, 0)) + 1, 0.0);
    for (const fill& f : _fillList) {
        const int n = static_cast<int>(f.kinds.size());
        int base = 0;
        for (int k : f.kinds) base += _kindList[static_cast<size_t>(k)].code == code ? 1 : 0;
        if (height == 0) {
            count[static_cast<size_t>(base)] += f.chance;
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const kind& k = _kindList[static_cast<size_t>(f.kinds[static_cast<size_t>(i)])];
            int after = base;
            // Replacing a symbol of the code by another special lowers the count by one; the
            // reverse raises it, and like for like leaves it.
            if (k.pc == height) after += (specialCode == code ? 1 : 0) - (k.code == code ? 1 : 0);
            count[static_cast<size_t>(after)] += f.chance * DrawOdds::below(i, n);
        }
    }
    return count;
}

}  // namespace slotsim
