#pragma once

#include <cstdint>
#include <string>

#include "ExactReturn.h"
#include "Options.h"
#include "ReportLines.h"

namespace slotsim {

// The exact figures of a machine, as a table or as one JSON object.
class ExactReport {
  public:
    ExactReport(const Options& options, const ExactReturn::Figures& figures);

    // The base game's spread where the rules give no exact count: simulated over so many spins.
    void simulated(double hitFrequency, double stdevPerSpin, uint64_t spins);

    std::string json() const;
    std::string table() const;

  private:
    bool _lobby() const;
    ReportLines::Parts _parts() const;
    std::string _spreadTable() const;

    Options _options;
    ExactReturn::Figures _figures;
    uint64_t _simulatedSpins = 0;
};

}  // namespace slotsim
