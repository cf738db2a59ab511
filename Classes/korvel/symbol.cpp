/*
 * Expands a symbol into pc identical cells and writes its fields as text.
 */
#include "symbol.h"

namespace korvel {

std::vector<usymbol> symbol::codes() const {
    std::vector<usymbol> cells;
    // A negative pc cast to size_t would request a huge vector, so heights of 0 and below give no
    // cells.
    if (pc <= 0) return cells;
    cells.assign(static_cast<size_t>(pc), usymbol{type, code});
    return cells;
}

std::string symbol::get_desc() const {
    return "symbol, code:" + std::to_string(code) + " type:" + std::to_string(type) +
           " pc:" + std::to_string(pc) + " row:" + std::to_string(row) + " col:" + std::to_string(col);
}

std::string symbol::get_pc_indexs_desc() const {
    std::string text;
    for (int i : pc_indexs) text += std::to_string(i) + ",";
    return text;
}

}  // namespace korvel
