/*
 * Keeps a reel's symbol list and its flattened cell list in step: add and replace change symbols,
 * then _update_codes rebuilds codes and the pc_indexs of each symbol. Capacity counts cells, not
 * symbols. A refused change leaves the reel untouched and is reported by a result code.
 */
#include "reel.h"

namespace korvel {

int reel::add(const symbol& s, bool at_bottom) {
    const int filled = static_cast<int>(codes.size());
    if (filled >= capacity) return reel_full;
    // With capacity 3 and 2 cells filled, a symbol with pc 2 gives 4 and is refused, while one
    // with pc 1 still fits.
    if (filled + s.pc > capacity) return does_not_fit;
    if (at_bottom) {
        symbols.push_back(s);
    } else {
        symbols.insert(symbols.begin(), s);
    }
    _update_codes();
    return added;
}

int reel::replace(int position, const symbol& s) {
    // Positions come from draws below the symbol count; anything else would read past the column.
    if (position < 0 || position >= static_cast<int>(symbols.size())) return no_such_position;
    symbol& target = symbols[static_cast<size_t>(position)];
    if (s.pc < target.pc) return smaller;
    if (s.pc > target.pc) return larger;
    target.code = s.code;
    target.type = s.type;
    target.pc = s.pc;
    _update_codes();
    return replaced;
}

void reel::_update_codes() {
    codes.clear();
    if (codes.capacity() < static_cast<size_t>(capacity)) codes.reserve(static_cast<size_t>(capacity));
    for (symbol& s : symbols) {
        // An insertion at the top shifts the symbols below, so indexes are rebuilt from zero:
        // heights 2 and 1 give {0, 1} and {2}.
        s.pc_indexs.clear();
        for (int i = 0; i < s.pc; ++i) {
            s.pc_indexs.push_back(static_cast<int>(codes.size()));
            codes.push_back(usymbol{s.type, s.code});
        }
    }
}

std::string reel::get_desc() const {
    std::string text;
    for (const symbol& s : symbols) text += "reel " + std::to_string(index) + " :" + s.get_desc() + "\n";
    return text;
}

}  // namespace korvel
