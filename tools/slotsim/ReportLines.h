#pragma once

#include <array>
#include <string>

#include "JsonWriter.h"

namespace slotsim {

// The pieces the simulated and the exact reports share: a table line, and the return by source.
class ReportLines {
  public:
    // Base game, free spins, bonus game, puzzle and their total, in total bets.
    using Parts = std::array<double, 5>;

    static std::string line(const char* name, const char* format, double value);
    static std::string parts(const Parts& parts, const char* format);
    static void parts(JsonWriter& out, const Parts& parts);
};

}  // namespace slotsim
