/*
 * Carries one payline's evaluation: the parser fills codeline with one cell per column and
 * lookline with zeros, then applies the best rule.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "usymbol.h"

namespace korvel {

// The evaluation of one payline.
class outcome {
  public:
    int64_t payout = 0;
    bool is_win = false;
    std::vector<int> payline;
    std::vector<usymbol> codeline;
    std::vector<int> lookline;

    void reset_looks(int n);
    bool is_five_of_kind() const;
    std::string get_desc() const;
};

}  // namespace korvel
