/*
 * Turns the figures of ExactReturn into a JSON object or a text table. Both forms branch on the
 * lobby machine, which is reported in coins and gems, while the others are reported as parts of
 * the return and feature rates. Hit frequency and standard deviation appear only when they are
 * exact or when simulated() has supplied them, so that call has to come before json() or table().
 * Both forms say where these two figures come from.
 */
#include "ExactReport.h"

#include "JsonWriter.h"
#include "ReportLines.h"
#include "korvel/machine_rules.h"

namespace slotsim {

namespace {
const auto line = ReportLines::line;
}  // namespace

ExactReport::ExactReport(const Options& options, const ExactReturn::Figures& figures)
    : _options(options), _figures(figures) {}

// Overwrites the two figures in this report's own copy and leaves spreadExact as it is. Meant for
// figures whose spreadExact is false: otherwise the new values would still be labelled exact. With
// 0 spins they stay out of the report.
void ExactReport::simulated(double hitFrequency, double stdevPerSpin, uint64_t spins) {
    _figures.hitFrequency = hitFrequency;
    _figures.stdevPerSpin = stdevPerSpin;
    _simulatedSpins = spins;
}

// The values are matched to the fields of Parts by position, so this order has to follow the
// struct.
ReportLines::Parts ExactReport::_parts() const {
    return {_figures.baseRtp, _figures.freeSpinsRtp, _figures.bonusRtp, _figures.puzzleRtp,
            _figures.totalRtp};
}

bool ExactReport::_lobby() const {
    return _options.machine == korvel::machine_rules::lobby_machine;
}

std::string ExactReport::json() const {
    JsonWriter out;
    out.beginObject();
    out.key("machine").number(_options.machine);
    out.key("level").number(_options.level);
    if (_lobby()) {
        out.key("mean_coins").real(_figures.meanCoins);
        out.key("mean_gems").real(_figures.meanGems);
    } else {
        ReportLines::parts(out, _parts());
        out.key("free_spin_awards_per_1000").real(_figures.freeSpinAwardsPer1000);
        out.key("bonus_games_per_1000").real(_figures.bonusGamesPer1000);
        out.key("puzzle_pieces_per_1000").real(_figures.puzzlePiecesPer1000);
        out.key("exp_symbols_per_spin").real(_figures.expSymbolsPerSpin);
    }
    // Without either source the two figures are only their default zeros, so their keys are left
    // out rather than written as 0.
    const bool spread = _figures.spreadExact || _simulatedSpins > 0;
    if (spread) {
        out.key("hit_frequency").real(_figures.hitFrequency);
        out.key("stdev_per_spin").real(_figures.stdevPerSpin);
    }
    // Which figures come from the rules and which from spins played.
    out.key("exact").beginArray();
    if (_lobby()) {
        out.text("mean_coins").text("mean_gems");
    } else {
        // These names are kept by hand: a key added to or renamed in the object above has to
        // change here too.
        for (const char* key : {"base_rtp", "free_spins_rtp", "bonus_rtp", "puzzle_rtp", "total_rtp",
                                "free_spin_awards_per_1000", "bonus_games_per_1000", "puzzle_pieces_per_1000",
                                "exp_symbols_per_spin"})
            out.text(key);
    }
    if (_figures.spreadExact) out.text("hit_frequency").text("stdev_per_spin");
    out.endArray();
    // Written even when empty, so a reader finds both arrays in every report.
    out.key("simulated").beginArray();
    if (!_figures.spreadExact && spread) out.text("hit_frequency").text("stdev_per_spin");
    out.endArray();
    if (!_figures.spreadExact && spread) out.key("simulated_spins").unsignedNumber(_simulatedSpins);
    out.endObject();
    return out.str() + "\n";
}

std::string ExactReport::_spreadTable() const {
    if (!_figures.spreadExact && _simulatedSpins == 0) return "";
    // The longest mark, with a 20-digit spin count, takes 41 characters and fits.
    char mark[64] = "  (exact)";
    if (!_figures.spreadExact)
        std::snprintf(mark, sizeof mark, "  (simulated, %llu spins)",
                      static_cast<unsigned long long>(_simulatedSpins));
    const auto marked = [&](const char* name, const char* format, double value) {
        std::string text = line(name, format, value);
        // The mark goes in before the last character, which relies on line() returning text that
        // ends in a newline; for an empty text size() - 1 would wrap.
        return text.insert(text.size() - 1, mark);
    };
    // This sentence speaks of what is already printed, so table() has to append the spread after
    // all its other lines.
    std::string text = "  every figure above is exact, from the rules\n";
    text += marked("hit frequency", "%.4f", _figures.hitFrequency);
    text += marked(_lobby() ? "stdev per spin (coins)" : "stdev per spin (total bets)", "%.3f",
                   _figures.stdevPerSpin);
    return text;
}

std::string ExactReport::table() const {
    char head[128];
    std::snprintf(head, sizeof head, "machine %d  level %d  exact, from the rules\n", _options.machine,
                  _options.level);
    std::string text = head;
    if (_lobby()) {
        text += line("mean coins per spin", "%.4f", _figures.meanCoins);
        text += line("mean gems per spin", "%.6f", _figures.meanGems);
        return text + _spreadTable();
    }
    text += ReportLines::parts(_parts(), "%.6f");
    text += line("free spin awards per 1000", "%.4f", _figures.freeSpinAwardsPer1000);
    text += line("bonus games per 1000", "%.4f", _figures.bonusGamesPer1000);
    text += line("puzzle pieces per 1000", "%.4f", _figures.puzzlePiecesPer1000);
    text += line("exp symbols per spin", "%.5f", _figures.expSymbolsPerSpin);
    return text + _spreadTable();
}

}  // namespace slotsim
