#pragma once

#include <string>

#include "ExactReturn.h"
#include "Options.h"
#include "ReportLines.h"

namespace slotsim {

// The exact figures of a machine, as a table or as one JSON object.
class ExactReport {
  public:
    ExactReport(const Options& options, const ExactReturn::Figures& figures);

    std::string json() const;
    std::string table() const;

  private:
    bool _lobby() const;
    ReportLines::Parts _parts() const;

    Options _options;
    ExactReturn::Figures _figures;
};

}  // namespace slotsim
