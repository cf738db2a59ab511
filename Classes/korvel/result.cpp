/*
 * Empties a result for reuse, window included, and describes it by its payout and window alone.
 */
#include "result.h"

namespace korvel {

void result::reset() {
    payout = 0;
    five_of_kind = false;
    outcomes.clear();
    wicombinations.clear();
    window.reset();
}

std::string result::get_desc() const {
    return "result,\npayout:" + std::to_string(payout) + "\n" + window.get_desc();
}

}  // namespace korvel
