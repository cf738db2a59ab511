#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Simulation.h"
#include "Tally.h"

namespace slotsim {

// The designer's chart of a run: the win distribution by band (share of spins and share of the
// return), and the running return with its 95 % band against the exact return. Drawn by PLplot;
// the file's extension chooses SVG or PNG.
class Chart {
  public:
    Chart(int machine, const Tally& tally, const std::vector<Simulation::Point>& trace, double exactRtp);

    // False with the reason when the file cannot be written.
    bool write(const std::string& file, std::string& error) const;
    // Whether the file can be written, found out before a long run rather than after it.
    static bool writable(const std::string& file, std::string& error);

  private:
    void _distribution() const;
    void _running() const;

    int _machine;
    Tally _tally;
    std::vector<Simulation::Point> _trace;
    double _exact;
};

}  // namespace slotsim
