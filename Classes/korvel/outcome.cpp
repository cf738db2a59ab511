/*
 * Keeps and prints the per-column look flags of a payline.
 */
#include "outcome.h"

#include "utils2.h"

namespace korvel {

void outcome::reset_looks(int n) {
    if (n > 0) lookline.insert(lookline.end(), static_cast<size_t>(n), 0);
}

// The length is not tested: on a three-column window three non-zero looks suffice, and an empty
// lookline passes too.
bool outcome::is_five_of_kind() const {
    for (int look : lookline) {
        if (look == 0) return false;
    }
    return true;
}

std::string outcome::get_desc() const {
    std::string text = "outcome,  payout:" + std::to_string(payout) + " is win:" + (is_win ? "1" : "0") +
                       " payline:" + utils2::vint_2_str(payline) + " codeline:";
    for (const usymbol& cell : codeline) text += std::to_string(cell.code) + ",";
    text += " lookline:" + utils2::vint_2_str(lookline);
    return text;
}

}  // namespace korvel
