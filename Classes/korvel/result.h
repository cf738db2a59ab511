/*
 * Groups the payout, the win lists and the window of one spin step, so that reset can clear them
 * together.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "outcome.h"
#include "wicombination.h"
#include "window.h"

namespace korvel {

// The result of one spin step.
class result {
  public:
    int64_t payout = 0;
    bool five_of_kind = false;
    std::vector<outcome> outcomes;
    std::vector<wicombination> wicombinations;
    // The type is qualified because the member bears the same name.
    korvel::window window;

    void reset();
    std::string get_desc() const;
};

}  // namespace korvel
