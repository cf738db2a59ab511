#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvel/engine.h"
#include "korvel/result.h"

namespace slotsim {

// Evaluates one scripted window and reports what it pays, line by line.
class WindowReport {
  public:
    explicit WindowReport(const korvel::engine& engine);

    // Reads "R1;R2;...": per reel the codes from the top. False with the reason when the text does not
    // name one known code per piece or does not give one list per reel.
    bool evaluate(const std::string& window, int64_t bet, std::string& error);

    std::string json() const;
    std::string table() const;

  private:
    // The 0-based position of each paying outcome's line among the configured paylines.
    std::vector<int> _lineIndexes() const;

    const korvel::engine& _engine;
    korvel::result _result;
};

}  // namespace slotsim
