#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/PaidLine.h"

// The short texts the spin history stores its lists in, so that a row stays small (one more write per
// spin): a window as one character per cell ("0" to "9", "a" to "z"; "-" a missing cell), columns
// separated by "."; paying lines as "line:length:pay:rrggbb" separated by ","; numbers by ",". A
// text that does not read whole reads as empty.
class HistoryCodes {
  public:
    // The cells of a window as korvel::window::get_desc writes them ("row 0:1,2,3,4,5,").
    static std::vector<std::vector<int>> windowFromDesc(const std::string& desc);
    static std::string window(const std::vector<std::vector<int>>& columns);
    static std::vector<std::vector<int>> window(const std::string& text);
    static std::string lines(const std::vector<PaidLine>& lines);
    static std::vector<PaidLine> lines(const std::string& text);
    static std::string numbers(const std::vector<int64_t>& values);
    static std::vector<int64_t> numbers(const std::string& text);

  private:
    HistoryCodes() = delete;
};
