#pragma once

#include <cstdint>
#include <string>

#include "Options.h"
#include "Tally.h"

namespace slotsim {

// The figures of a simulation, as a table or as one JSON object.
class Report {
  public:
    Report(const Options& options, const Tally& tally, int64_t totalBet, double seconds);

    std::string json() const;
    std::string table() const;

    double baseRtp() const { return _rtp(tally_.baseWin); }
    double freeSpinsRtp() const { return _rtp(tally_.freeSpinsWin); }
    double bonusRtp() const { return _rtp(tally_.bonusWin); }
    double puzzleRtp() const { return _rtp(tally_.puzzleWin); }
    double totalRtp() const { return baseRtp() + freeSpinsRtp() + bonusRtp() + puzzleRtp(); }
    double ci95HalfWidth() const;
    double stdevPerSpin() const;
    double perSpin(double amount) const;
    double perThousand(uint64_t count) const { return perSpin(static_cast<double>(count)) * 1000.0; }
    double spinsPerSecond() const;

  private:
    bool _lobby() const;
    double _rtp(int64_t win) const;

    Options options_;
    Tally tally_;
    int64_t totalBet_;
    double seconds_;
};

}  // namespace slotsim
