/*
 * Counts the symbols of the rule's code over all columns and holds the rule met only when the
 * count equals numb. The two matching methods share _count, which also records the cells, while
 * _meets only counts and leaves cells untouched.
 */
#include "wicombination.h"

namespace korvel {

template <typename Columns, typename SymbolsOf>
bool wicombination::_count(const Columns& columns, SymbolsOf symbols_of) {
    // Cells are refilled at each call and stay filled when the rule fails: with numb 3 and four
    // such symbols the result is false, yet cells holds four entries, column by column.
    cells.clear();
    int count = 0;
    for (size_t col = 0; col < columns.size(); ++col) {
        const std::vector<symbol>& column = symbols_of(columns[col]);
        for (size_t row = 0; row < column.size(); ++row) {
            if (column[row].code != code) continue;
            ++count;
            cells.push_back(wicombcell{static_cast<int>(row), static_cast<int>(col)});
        }
    }
    // Exact count: the rules for three, four and five of a code exclude one another.
    return count == numb;
}

bool wicombination::match(const std::vector<std::vector<symbol>>& symbols) {
    // The explicit reference return type keeps the lambda from copying each column.
    return _count(symbols,
                  [](const std::vector<symbol>& column) -> const std::vector<symbol>& { return column; });
}

bool wicombination::_match_reels(const std::vector<reel>& reels) {
    return _count(reels, [](const reel& r) -> const std::vector<symbol>& { return r.symbols; });
}

bool wicombination::_meets(const std::vector<reel>& reels) const {
    int count = 0;
    for (const reel& r : reels) {
        for (const symbol& s : r.symbols) count += s.code == code ? 1 : 0;
    }
    return count == numb;
}

}  // namespace korvel
