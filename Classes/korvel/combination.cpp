/*
 * Tests whether the leftmost cells of a payline meet a pay rule and marks those cells in an
 * outcome. match lets wilds stand in for an ordinary symbol, while a wild rule needs its own wild
 * in each cell.
 */
#include "combination.h"

#include "outcome.h"

namespace korvel {

namespace {
constexpr int kWild = 2;
}

bool combination::match(const std::vector<usymbol>& codeline) const {
    // A rule longer than the line cannot be met: there are no cells to check it against.
    if (numb <= 0 || static_cast<size_t>(numb) > codeline.size()) return false;
    const bool wild_rule = type == kWild;
    bool seen = false;
    for (int c = 0; c < numb; ++c) {
        const usymbol& cell = codeline[static_cast<size_t>(c)];
        if (!wild_rule && cell.type == kWild) continue;
        if (cell.code != code || cell.type != type) return false;
        seen = true;
    }
    // Wilds alone do not meet an ordinary rule. With numb 3, wild, wild, A meets A's rule, but
    // three wilds leave seen false.
    return seen;
}

void combination::set_looks(outcome& o) const {
    for (size_t i = 0; i < o.lookline.size(); ++i) o.lookline[i] = static_cast<int>(i) < numb ? 1 : 0;
}

std::string combination::get_desc() const {
    return "combination, symbol code:" + std::to_string(code) + " symbol type:" + std::to_string(type) +
           " comb numb:" + std::to_string(numb) + " comb multiple:" + std::to_string(multiple);
}

}  // namespace korvel
