#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ExactReturn.h"
#include "JsonWriter.h"
#include "Options.h"
#include "Tally.h"

namespace slotsim {

// The figures of a simulation, as a table or as one JSON object.
class Report {
  public:
    // The normal quantiles of the two-sided 90 % and 95 % intervals.
    static constexpr double kZ90 = 1.6448536269514722;
    static constexpr double kZ95 = 1.959963984540054;

    Report(const Options& options, const Tally& tally, int64_t totalBet, double seconds);

    // The exact figures of the machine, to show how far the simulation lies from them.
    void compareWith(const ExactReturn::Figures& exact) {
        _exact = exact;
        _compared = true;
    }

    std::string json() const;
    std::string table() const;

    double baseRtp() const { return _rtp(_tally.baseWin); }
    double freeSpinsRtp() const { return _rtp(_tally.freeSpinsWin); }
    double bonusRtp() const { return _rtp(_tally.bonusWin); }
    double puzzleRtp() const { return _rtp(_tally.puzzleWin); }
    double totalRtp() const { return baseRtp() + freeSpinsRtp() + bonusRtp() + puzzleRtp(); }
    double ci95HalfWidth() const;
    // Per paid spin, in total bets (coins on the lobby machine).
    double stdevPerSpin() const;
    // The 95 % half width of one source's return.
    double sourceHalfWidth(Tally::Source source) const;
    // Spins the total return needs for a 95 % interval of +/- half (in total bets).
    double spinsNeeded(double half) const;
    double perSpin(double amount) const;
    double perThousand(uint64_t count) const { return perSpin(static_cast<double>(count)) * 1000.0; }
    double spinsPerSecond() const;
    // The exact mean win per spin (total rtp, or coins on the lobby machine) and the simulation's
    // distance from it in standard errors of its mean.
    double exactMean() const;
    double zScore() const;

  private:
    // One feature's row of the report: its JSON key, its name in the table, its count and its pay.
    struct Feature {
        const char* key;
        const char* name;
        uint64_t count;
        int64_t pay;
    };

    bool _lobby() const;
    std::array<Feature, 4> _features() const;
    double _unit() const;
    double _rtp(int64_t win) const;
    double _stdev(double sum, Wide squares) const;
    double _mean(int64_t pay, uint64_t count) const;
    void _distributionJson(JsonWriter& out) const;
    void _featuresJson(JsonWriter& out) const;
    void _streaksJson(JsonWriter& out) const;
    void _sourcesJson(JsonWriter& out) const;
    std::string _fullTable() const;
    std::string _distributionTable() const;
    std::string _streaksTable() const;

    Options _options;
    Tally _tally;
    int64_t _totalBet;
    double _seconds;
    ExactReturn::Figures _exact;
    bool _compared = false;
};

}  // namespace slotsim
