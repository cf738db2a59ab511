/*
 * Copies a window's columns out as plain nested lists, empties the window, and describes it as
 * text for reading. The getters return one inner list per reel in reel order, so changing a
 * returned list does not change the window.
 */
#include "window.h"

namespace korvel {

std::vector<std::vector<usymbol>> window::get_window_usymobls() const {
    std::vector<std::vector<usymbol>> cells;
    cells.reserve(reels.size());
    for (const reel& r : reels) cells.push_back(r.codes);
    return cells;
}

std::vector<std::vector<symbol>> window::get_window_symbols() const {
    std::vector<std::vector<symbol>> symbols;
    symbols.reserve(reels.size());
    for (const reel& r : reels) symbols.push_back(r.symbols);
    return symbols;
}

void window::reset() {
    reels.clear();
    new_reels.clear();
    clipping.clear();
}

std::string window::get_desc() const {
    std::string text = "window,\n";
    // The first reel sets the number of rows, so extra cells of a longer column are left out. With
    // columns of 3 and 2 codes, the line for row 2 ends in -1.
    const size_t rows = reels.empty() ? 0 : reels.front().codes.size();
    for (size_t r = 0; r < rows; ++r) {
        text += "row " + std::to_string(r) + ":";
        // A column shorter than the first one shows its missing cells as -1.
        for (const reel& column : reels) {
            const int code = r < column.codes.size() ? column.codes[r].code : -1;
            text += std::to_string(code) + ",";
        }
        text += "\n";
    }
    // The counts are listed only when there is one new reel per column. Two empty lists also
    // agree, so an empty window still gets the heading.
    if (new_reels.size() == reels.size()) {
        text += "new symobls size in each col,\n";
        for (size_t c = 0; c < new_reels.size(); ++c) {
            text += "col " + std::to_string(c) +
                    " contain new symbols count:" + std::to_string(new_reels[c].symbols.size()) + ",\n";
        }
    }
    return text;
}

}  // namespace korvel
