#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

// What a spin of the fast path comes to: the amounts and flags of a result, without the result.
struct fast_result {
    int64_t payout = 0;
    bool five_of_kind = false;
    // One entry per special-symbol rule of the parser, in its order: 1 when the window meets it.
    std::vector<unsigned char> met;
};

}  // namespace korvel
