#include "ExactReport.h"

#include "JsonWriter.h"
#include "ReportLines.h"
#include "korvel/machine_rules.h"

namespace slotsim {

namespace {
const auto line = ReportLines::line;
}  // namespace

ExactReport::ExactReport(const Options& options, const ExactReturn::Figures& figures)
    : options_(options), figures_(figures) {}

ReportLines::Parts ExactReport::_parts() const {
    return {figures_.baseRtp, figures_.freeSpinsRtp, figures_.bonusRtp, figures_.puzzleRtp,
            figures_.totalRtp};
}

bool ExactReport::_lobby() const {
    return options_.machine == korvel::machine_rules::lobby_machine;
}

std::string ExactReport::json() const {
    JsonWriter out;
    out.beginObject();
    out.key("machine").number(options_.machine);
    out.key("level").number(options_.level);
    if (_lobby()) {
        out.key("mean_coins").real(figures_.meanCoins);
        out.key("mean_gems").real(figures_.meanGems);
    } else {
        ReportLines::parts(out, _parts());
        out.key("free_spin_awards_per_1000").real(figures_.freeSpinAwardsPer1000);
        out.key("bonus_games_per_1000").real(figures_.bonusGamesPer1000);
        out.key("puzzle_pieces_per_1000").real(figures_.puzzlePiecesPer1000);
        out.key("exp_symbols_per_spin").real(figures_.expSymbolsPerSpin);
    }
    out.endObject();
    return out.str() + "\n";
}

std::string ExactReport::table() const {
    char head[128];
    std::snprintf(head, sizeof head, "machine %d  level %d  exact, from the rules\n", options_.machine,
                  options_.level);
    std::string text = head;
    if (_lobby()) {
        text += line("mean coins per spin", "%.4f", figures_.meanCoins);
        text += line("mean gems per spin", "%.6f", figures_.meanGems);
        return text;
    }
    text += ReportLines::parts(_parts(), "%.6f");
    text += line("free spin awards per 1000", "%.4f", figures_.freeSpinAwardsPer1000);
    text += line("bonus games per 1000", "%.4f", figures_.bonusGamesPer1000);
    text += line("puzzle pieces per 1000", "%.4f", figures_.puzzlePiecesPer1000);
    text += line("exp symbols per spin", "%.5f", figures_.expSymbolsPerSpin);
    return text;
}

}  // namespace slotsim
