/*
 * Turns the raw counts of a Tally into rates, returns and error estimates, and prints them as JSON
 * or as a text table. Both outputs take their figures from the same small methods: perSpin
 * averages over the spins, _unit sets the scale (total bets, or plain coins on the lobby machine),
 * and _stdev feeds the intervals, the volatility figures and the z-score. The JSON also carries
 * the raw tally, and for a shard the data of its run, which ShardMerge reads back to build the
 * report of the whole run. Nothing here changes the tally.
 */
#include "Report.h"

#include <cmath>
#include <cstdio>

#include "ReportLines.h"
#include "TallyJson.h"
#include "korvel/machine_rules.h"

namespace slotsim {

namespace {

const auto line = ReportLines::line;

// Indexed like bandSpins and bandWin, so the order has to follow the tally's bands. The bounds are
// in total bets.
const char* const kBandNames[Tally::kWinBands] = {
    "0", "(0,1)", "[1,2)", "[2,5)", "[5,10)", "[10,20)", "[20,50)", "[50,100)", "[100,200)", "200 and up"};
// Indexed by Tally::Source, like the arrays of returns and sums further down; a new source has to
// be added to all of them in the same place.
const char* const kSourceKeys[Tally::kSources] = {"base", "free_spins", "bonus", "puzzle"};

// Each band runs from its own start to just before the next one. Starts of 1, 2 and 5 would be
// named "1", "2-4" and "5 and up".
std::string streakBand(size_t b) {
    const auto& bands = LosingStreaks::kBands;
    if (b + 1 == bands.size()) return std::to_string(bands[b]) + " and up";
    const uint64_t last = bands[b + 1] - 1;
    return last == bands[b] ? std::to_string(last) : std::to_string(bands[b]) + "-" + std::to_string(last);
}

}  // namespace

// Options and tally are copied into the report, so it does not depend on the caller's objects
// afterwards.
Report::Report(const Options& options, const Tally& tally, int64_t totalBet, double seconds)
    : _options(options), _tally(tally), _totalBet(totalBet), _seconds(seconds) {}

bool Report::_lobby() const {
    return _options.machine == korvel::machine_rules::lobby_machine;
}

// The divisor for amounts won. It is 1 on the lobby machine and when there is no bet, so it can be
// divided by without a check for zero.
double Report::_unit() const {
    return _lobby() || _totalBet == 0 ? 1.0 : static_cast<double>(_totalBet);
}

double Report::perSpin(double amount) const {
    return _tally.spins == 0 ? 0.0 : amount / static_cast<double>(_tally.spins);
}

// The mean win per spin over the total bet: 4800 won in 10 spins at a total bet of 500 is 480 /
// 500 = 0.96.
double Report::_rtp(int64_t win) const {
    return _totalBet == 0 ? 0.0 : perSpin(static_cast<double>(win)) / static_cast<double>(_totalBet);
}

// The root of the mean square less the squared mean, so the squares are divided by the unit twice.
// Wins of 0 and 1000 at a unit of 500 have a mean of 1 and a mean square of 2, which gives 1.
// Rounding can push the difference just below zero when the wins hardly vary; the max keeps sqrt
// from returning NaN.
double Report::_stdev(double sum, Wide squares) const {
    const double mean = perSpin(sum) / _unit();
    const double square = perSpin(static_cast<double>(squares)) / (_unit() * _unit());
    return std::sqrt(std::max(0.0, square - mean * mean));
}

double Report::stdevPerSpin() const {
    return _stdev(static_cast<double>(_tally.winSum), _tally.winSquares);
}

double Report::sourceHalfWidth(Tally::Source source) const {
    // In the order of Tally::Source, as the argument is the index here and in sourceSquares.
    const int64_t sums[Tally::kSources] = {_tally.baseWin, _tally.freeSpinsWin, _tally.bonusWin,
                                           _tally.puzzleWin};
    const double stdev = _stdev(static_cast<double>(sums[source]), _tally.sourceSquares[source]);
    return _tally.spins == 0 ? 0.0 : kZ95 * stdev / std::sqrt(static_cast<double>(_tally.spins));
}

// The error of the mean shrinks with the root of the spins: a deviation of 10 over 1000000 spins
// gives 1.96 x 10 / 1000 = 0.0196.
double Report::ci95HalfWidth() const {
    return _tally.spins == 0 ? 0.0 : kZ95 * stdevPerSpin() / std::sqrt(static_cast<double>(_tally.spins));
}

// ci95HalfWidth solved for the spin count and rounded up, so half has to be above zero. A
// deviation of 10 and a half width of 0.005 need about 15.4 million spins; a width five times
// smaller needs 25 times as many.
double Report::spinsNeeded(double half) const {
    const double n = kZ95 * stdevPerSpin() / half;
    return std::ceil(n * n);
}

// The mean pay of one event, not of one spin, and 0 when the event did not happen.
double Report::_mean(int64_t pay, uint64_t count) const {
    return count == 0 ? 0.0 : static_cast<double>(pay) / static_cast<double>(count) / _unit();
}

double Report::spinsPerSecond() const {
    return _seconds > 0 ? static_cast<double>(_tally.spins) / _seconds : 0.0;
}

// Meaningful only after compareWith; json and table check _compared before they use it or zScore.
double Report::exactMean() const {
    return _lobby() ? _exact.meanCoins : _exact.totalRtp;
}

// Positive when the simulation lies above the exact figure: 0.97 against 0.95 with a standard
// error of 0.01 gives +2. Without spins or without any spread the error is 0 and so is the score.
double Report::zScore() const {
    const double error =
        _tally.spins == 0 ? 0.0 : stdevPerSpin() / std::sqrt(static_cast<double>(_tally.spins));
    return error > 0 ? (perSpin(static_cast<double>(_tally.winSum)) / _unit() - exactMean()) / error : 0.0;
}

void Report::_distributionJson(JsonWriter& out) const {
    out.key("win_distribution").beginArray();
    for (size_t b = 0; b < Tally::kWinBands; ++b) {
        out.beginObject().key("band").text(kBandNames[b]);
        out.key("count").unsignedNumber(_tally.bandSpins[b]);
        out.key("share_of_spins").real(perSpin(static_cast<double>(_tally.bandSpins[b])));
        // A run that won nothing has no return to share out, so each band gets 0 instead of a
        // division by zero.
        out.key("share_of_return")
            .real(_tally.winSum == 0
                      ? 0.0
                      : static_cast<double>(_tally.bandWin[b]) / static_cast<double>(_tally.winSum));
        out.endObject();
    }
    out.endArray();
}

// The one list behind both the JSON and the table. The pay of the free spins is all they won, so
// their mean is per award, not per single free spin.
std::array<Report::Feature, 4> Report::_features() const {
    return {{{"free_spin_awards", "free spin awards", _tally.freeSpinAwards, _tally.freeSpinsWin},
             {"bonus_games", "bonus games", _tally.bonusGames, _tally.bonusWin},
             {"puzzle_completions", "puzzle completions", _tally.puzzleCompletions, _tally.puzzleWin},
             {"five_of_kind", "five of a kind", _tally.fiveOfKinds, _tally.fiveOfKindPay}}};
}

void Report::_featuresJson(JsonWriter& out) const {
    out.key("features").beginObject();
    for (const Feature& f : _features()) {
        out.key(f.key).beginObject().key("count").unsignedNumber(f.count);
        out.key("per_1000").real(perThousand(f.count)).key("mean_pay").real(_mean(f.pay, f.count));
        out.endObject();
    }
    out.endObject();
}

void Report::_streaksJson(JsonWriter& out) const {
    out.key("longest_losing_streak").unsignedNumber(_tally.streaks.longest());
    out.key("losing_streaks").beginArray();
    const auto bands = _tally.streaks.bands();
    for (size_t b = 0; b < bands.size(); ++b)
        out.beginObject().key("length").text(streakBand(b)).key("count").unsignedNumber(bands[b]).endObject();
    out.endArray();
}

void Report::_sourcesJson(JsonWriter& out) const {
    const double rtps[Tally::kSources] = {baseRtp(), freeSpinsRtp(), bonusRtp(), puzzleRtp()};
    out.key("rtp_ci95").beginObject();
    // The intervals are not cut off at zero, so the lower end can be negative for a source that
    // pays seldom.
    for (int s = 0; s < Tally::kSources; ++s) {
        const double half = sourceHalfWidth(static_cast<Tally::Source>(s));
        out.key(kSourceKeys[s]).beginArray().real(rtps[s] - half).real(rtps[s] + half).endArray();
    }
    out.endObject();
}

std::string Report::json() const {
    JsonWriter out;
    out.beginObject();
    out.key("machine").number(_options.machine);
    out.key("level").number(_options.level);
    out.key("bet").number(_options.bet);
    // The spins really played, from the tally. For a shard this is its own share; the size of the
    // whole run stands in run_spins below.
    out.key("spins").unsignedNumber(_tally.spins);
    out.key("seed").unsignedNumber(_options.seed);
    out.key("threads").number(_options.threads);
    out.key("total_bet").number(_totalBet);
    out.key("rng").text(_options.rng);
    // The lobby machine has no return on a bet, so the returns and their intervals give way to
    // mean coins and gems.
    if (_lobby()) {
        out.key("mean_coins").real(perSpin(static_cast<double>(_tally.coins)));
        out.key("mean_gems").real(perSpin(static_cast<double>(_tally.gems)));
    } else {
        ReportLines::parts(out, {baseRtp(), freeSpinsRtp(), bonusRtp(), puzzleRtp(), totalRtp()});
        out.key("total_rtp_ci95").beginArray();
        out.real(totalRtp() - ci95HalfWidth()).real(totalRtp() + ci95HalfWidth()).endArray();
    }
    out.key("hit_frequency").real(perSpin(static_cast<double>(_tally.hits)));
    out.key("free_spin_awards_per_1000").real(perThousand(_tally.freeSpinAwards));
    out.key("bonus_games_per_1000").real(perThousand(_tally.bonusGames));
    out.key("five_of_kind_per_1000").real(perThousand(_tally.fiveOfKinds));
    out.key("exp_symbols_per_spin").real(perSpin(static_cast<double>(_tally.expSymbols)));
    out.key("stdev_per_spin").real(stdevPerSpin());
    out.key("max_win").real(static_cast<double>(_tally.maxWin) / _unit());
    if (!_lobby()) {
        out.key("volatility_index_90").real(kZ90 * stdevPerSpin());
        out.key("volatility_index_95").real(kZ95 * stdevPerSpin());
        _sourcesJson(out);
        out.key("spins_for_rtp_within_0_5_percent").real(spinsNeeded(0.005));
        out.key("spins_for_rtp_within_0_1_percent").real(spinsNeeded(0.001));
        _distributionJson(out);
    }
    _featuresJson(out);
    _streaksJson(out);
    // The key names the unit: coins on the lobby machine, return otherwise.
    if (_compared) {
        out.key(_lobby() ? "exact_mean_coins" : "exact_total_rtp").real(exactMean());
        out.key("z_score").real(zScore());
    }
    out.key("spins_per_second").real(std::round(spinsPerSecond()));
    // Written for shards only. ShardMerge takes index, count, run_spins, block_spins and seconds
    // from here, so these keys have to match on both sides. A merged report has a shardCount of 0
    // and leaves the block out.
    if (_options.shardCount > 0) {
        out.key("shard").beginObject().key("index").number(_options.shardIndex);
        out.key("count").number(_options.shardCount).key("run_spins").unsignedNumber(_options.spins);
        out.key("block_spins").unsignedNumber(_options.blockSpins).key("seconds").real(_seconds);
        out.endObject();
    }
    // The raw counts, because rounded averages could not be added up again when shards are merged.
    TallyJson::write(out, _tally);
    out.endObject();
    return out.str() + "\n";
}

std::string Report::_distributionTable() const {
    std::string text = "  win distribution (total bets)   spins      share of spins  share of return\n";
    for (size_t b = 0; b < Tally::kWinBands; ++b) {
        char row[160];
        // uint64_t can be a different type from unsigned long long, which %llu expects, hence the
        // casts here and in the other rows.
        std::snprintf(row, sizeof row, "    %-12s %20llu  %14.6f  %15.6f\n", kBandNames[b],
                      static_cast<unsigned long long>(_tally.bandSpins[b]),
                      perSpin(static_cast<double>(_tally.bandSpins[b])),
                      _tally.winSum == 0
                          ? 0.0
                          : static_cast<double>(_tally.bandWin[b]) / static_cast<double>(_tally.winSum));
        text += row;
    }
    return text;
}

std::string Report::_streaksTable() const {
    std::string text = line("longest losing streak", "%.0f", static_cast<double>(_tally.streaks.longest()));
    text += "  losing streaks by length\n";
    const auto bands = _tally.streaks.bands();
    for (size_t b = 0; b < bands.size(); ++b) {
        char row[96];
        std::snprintf(row, sizeof row, "    %-12s %20llu\n", streakBand(b).c_str(),
                      static_cast<unsigned long long>(bands[b]));
        text += row;
    }
    return text;
}

// The part of the table below the headline figures. The lobby machine skips the figures that rest
// on a bet and keeps the features and the streaks.
std::string Report::_fullTable() const {
    std::string text;
    if (!_lobby()) {
        text += line("volatility index, 90%", "%.3f", kZ90 * stdevPerSpin());
        text += line("volatility index, 95%", "%.3f", kZ95 * stdevPerSpin());
        const char* names[Tally::kSources] = {"base rtp, 95%", "free spins rtp, 95%", "bonus rtp, 95%",
                                              "puzzle rtp, 95%"};
        // Names and returns are paired by position, in the order of Tally::Source that
        // sourceHalfWidth expects.
        const double rtps[Tally::kSources] = {baseRtp(), freeSpinsRtp(), bonusRtp(), puzzleRtp()};
        for (int s = 0; s < Tally::kSources; ++s) {
            const double half = sourceHalfWidth(static_cast<Tally::Source>(s));
            char row[128];
            std::snprintf(row, sizeof row, "  %-28s%.4f .. %.4f\n", names[s], rtps[s] - half, rtps[s] + half);
            text += row;
        }
        text += line("spins for rtp +/-0.5%, 95%", "%.0f", spinsNeeded(0.005));
        text += line("spins for rtp +/-0.1%, 95%", "%.0f", spinsNeeded(0.001));
        text += _distributionTable();
    }
    char row[160];
    std::snprintf(row, sizeof row, "  %-22s %14s %12s %12s\n", "feature", "count", "per 1000", "mean pay");
    text += row;
    for (const Feature& f : _features()) {
        std::snprintf(row, sizeof row, "    %-20s %14llu %12.3f %12.3f\n", f.name,
                      static_cast<unsigned long long>(f.count), perThousand(f.count), _mean(f.pay, f.count));
        text += row;
    }
    return text + _streaksTable();
}

std::string Report::table() const {
    char head[256];
    std::snprintf(
        head, sizeof head,
        "machine %d  level %d  bet %lld  spins %llu  seed %llu  threads %d  total bet %lld  rng %s\n",
        _options.machine, _options.level, static_cast<long long>(_options.bet),
        static_cast<unsigned long long>(_tally.spins), static_cast<unsigned long long>(_options.seed),
        _options.threads, static_cast<long long>(_totalBet), _options.rng.c_str());
    std::string text = head;
    // The lobby machine is free: its prizes are coins and gems, not a return on a bet.
    const char* unit = _lobby() ? " (coins)" : " (total bets)";
    if (_lobby()) {
        text += line("mean coins per spin", "%.2f", perSpin(static_cast<double>(_tally.coins)));
        text += line("mean gems per spin", "%.4f", perSpin(static_cast<double>(_tally.gems)));
    } else {
        text += ReportLines::parts({baseRtp(), freeSpinsRtp(), bonusRtp(), puzzleRtp(), totalRtp()}, "%.4f");
        char ci[96];
        std::snprintf(ci, sizeof ci, "  %-28s%.4f .. %.4f\n", "total rtp, 95% interval",
                      totalRtp() - ci95HalfWidth(), totalRtp() + ci95HalfWidth());
        text += ci;
    }
    text += line("hit frequency", "%.4f", perSpin(static_cast<double>(_tally.hits)));
    text += line("free spin awards per 1000", "%.3f", perThousand(_tally.freeSpinAwards));
    text += line("bonus games per 1000", "%.3f", perThousand(_tally.bonusGames));
    text += line("five of a kind per 1000", "%.3f", perThousand(_tally.fiveOfKinds));
    text += line("exp symbols per spin", "%.4f", perSpin(static_cast<double>(_tally.expSymbols)));
    // The joined string lives until the end of the statement, so its c_str() stays valid during
    // the call.
    text += line((std::string("stdev per spin") + unit).c_str(), "%.3f", stdevPerSpin());
    text +=
        line((std::string("max win") + unit).c_str(), "%.2f", static_cast<double>(_tally.maxWin) / _unit());
    text += _fullTable();
    if (_compared) {
        text += line(_lobby() ? "exact mean coins per spin" : "exact total rtp", "%.6f", exactMean());
        text += line("distance from exact (s.e.)", "%+.2f", zScore());
    }
    text += line("spins per second", "%.0f", spinsPerSecond());
    return text;
}

}  // namespace slotsim
