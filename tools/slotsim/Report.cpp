/*
 * Turns the raw sums of a tally into per-spin figures and prints them as JSON or as a text table.
 * Both outputs draw on the same small methods, so they agree except for rounding. The lobby
 * machine is reported in coins and gems, the others as a return on the total bet, and the spread,
 * the largest win and the exact mean follow the same unit. The exact comparison is printed only if
 * compareWith was called before.
 */
#include "Report.h"

#include <cmath>
#include <cstdio>

#include "JsonWriter.h"
#include "ReportLines.h"
#include "korvel/machine_rules.h"

namespace slotsim {

namespace {
const auto line = ReportLines::line;
}  // namespace

Report::Report(const Options& options, const Tally& tally, int64_t totalBet, double seconds)
    : _options(options), _tally(tally), _totalBet(totalBet), _seconds(seconds) {}

bool Report::_lobby() const {
    return _options.machine == korvel::machine_rules::lobby_machine;
}

// A tally without spins gives 0 instead of a division by zero, and the figures built on this
// inherit that.
double Report::perSpin(double amount) const {
    return _tally.spins == 0 ? 0.0 : amount / static_cast<double>(_tally.spins);
}

// A win of 4500 over 100 spins at a total bet of 50 gives 45 / 50 = 0.9. A total bet of 0 gives 0.
double Report::_rtp(int64_t win) const {
    return _totalBet == 0 ? 0.0 : perSpin(static_cast<double>(win)) / static_cast<double>(_totalBet);
}

// The root of the mean square less the squared mean: wins of 0, 0, 0 and 4 give 16 / 4 - 1 = 3, so
// about 1.732. Rounding can push a tiny variance below zero, where the root would be NaN, hence
// the floor at 0.
double Report::stdevPerSpin() const {
    const double mean = perSpin(_tally.winSum);
    return std::sqrt(std::max(0.0, perSpin(_tally.winSquares) - mean * mean));
}

// 1.96 standard errors on either side cover 95% of a normal distribution. A deviation of 10 over
// 1,000,000 spins gives 1.96 * 10 / 1000 = 0.0196.
double Report::ci95HalfWidth() const {
    return _tally.spins == 0 ? 0.0 : 1.96 * stdevPerSpin() / std::sqrt(static_cast<double>(_tally.spins));
}

double Report::spinsPerSecond() const {
    return _seconds > 0 ? static_cast<double>(_tally.spins) / _seconds : 0.0;
}

// Must be in the unit of the tally's winSum, coins or total bets, because zScore subtracts one
// from the other.
double Report::exactMean() const {
    return _lobby() ? _exact.meanCoins : _exact.totalRtp;
}

// A mean of 0.97 against an exact 0.95 with a standard error of 0.01 gives 2. Without spins or
// without any spread the result is 0, so 0 does not prove a match.
double Report::zScore() const {
    const double error =
        _tally.spins == 0 ? 0.0 : stdevPerSpin() / std::sqrt(static_cast<double>(_tally.spins));
    return error > 0 ? (perSpin(_tally.winSum) - exactMean()) / error : 0.0;
}

std::string Report::json() const {
    JsonWriter out;
    out.beginObject();
    out.key("machine").number(_options.machine);
    out.key("level").number(_options.level);
    out.key("bet").number(_options.bet);
    out.key("spins").unsignedNumber(_tally.spins);
    out.key("seed").unsignedNumber(_options.seed);
    out.key("threads").number(_options.threads);
    out.key("total_bet").number(_totalBet);
    if (_lobby()) {
        out.key("mean_coins").real(perSpin(static_cast<double>(_tally.coins)));
        out.key("mean_gems").real(perSpin(static_cast<double>(_tally.gems)));
    } else {
        // The five values must stand in the order of ReportLines::Parts, since the names are
        // attached by position.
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
    out.key("max_win").real(_tally.maxWin);
    if (_compared) {
        out.key(_lobby() ? "exact_mean_coins" : "exact_total_rtp").real(exactMean());
        out.key("z_score").real(zScore());
    }
    out.key("spins_per_second").real(std::round(spinsPerSecond()));
    out.endObject();
    return out.str() + "\n";
}

std::string Report::table() const {
    char head[256];
    // The casts make the 64-bit values match %lld and %llu on platforms where int64_t is a plain
    // long.
    std::snprintf(head, sizeof head,
                  "machine %d  level %d  bet %lld  spins %llu  seed %llu  threads %d  total bet %lld\n",
                  _options.machine, _options.level, static_cast<long long>(_options.bet),
                  static_cast<unsigned long long>(_tally.spins),
                  static_cast<unsigned long long>(_options.seed), _options.threads,
                  static_cast<long long>(_totalBet));
    std::string text = head;
    // The lobby machine is free: its prizes are coins and gems, not a return on a bet.
    const char* unit = _lobby() ? " (coins)" : " (total bets)";
    if (_lobby()) {
        text += line("mean coins per spin", "%.2f", perSpin(static_cast<double>(_tally.coins)));
        text += line("mean gems per spin", "%.4f", perSpin(static_cast<double>(_tally.gems)));
    } else {
        text += ReportLines::parts({baseRtp(), freeSpinsRtp(), bonusRtp(), puzzleRtp(), totalRtp()}, "%.4f");
        char ci[96];
        // The interval has two numbers and line() takes one, so the row is formatted here with the
        // same indent and name width to stay aligned.
        std::snprintf(ci, sizeof ci, "  %-28s%.4f .. %.4f\n", "total rtp, 95% interval",
                      totalRtp() - ci95HalfWidth(), totalRtp() + ci95HalfWidth());
        text += ci;
    }
    text += line("hit frequency", "%.4f", perSpin(static_cast<double>(_tally.hits)));
    text += line("free spin awards per 1000", "%.3f", perThousand(_tally.freeSpinAwards));
    text += line("bonus games per 1000", "%.3f", perThousand(_tally.bonusGames));
    text += line("five of a kind per 1000", "%.3f", perThousand(_tally.fiveOfKinds));
    text += line("exp symbols per spin", "%.4f", perSpin(static_cast<double>(_tally.expSymbols)));
    // The temporary string lives until the whole statement ends, so the pointer from c_str() stays
    // valid during the call.
    text += line((std::string("stdev per spin") + unit).c_str(), "%.3f", stdevPerSpin());
    text += line((std::string("max win") + unit).c_str(), "%.2f", _tally.maxWin);
    if (_compared) {
        text += line(_lobby() ? "exact mean coins per spin" : "exact total rtp", "%.6f", exactMean());
        text += line("distance from exact (s.e.)", "%+.2f", zScore());
    }
    text += line("spins per second", "%.0f", spinsPerSecond());
    return text;
}

}  // namespace slotsim
