#include "wicombination.h"

namespace korvel {

bool wicombination::match(const std::vector<std::vector<symbol>>& symbols) {
    cells.clear();
    int count = 0;
    for (size_t col = 0; col < symbols.size(); ++col) {
        const std::vector<symbol>& column = symbols[col];
        for (size_t row = 0; row < column.size(); ++row) {
            if (column[row].code != code) continue;
            ++count;
            cells.push_back(wicombcell{static_cast<int>(row), static_cast<int>(col)});
        }
    }
    // Exact count: the rules for three, four and five of a code exclude one another.
    return count == numb;
}

}  // namespace korvel
