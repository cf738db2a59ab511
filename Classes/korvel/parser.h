#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combination.h"
#include "result.h"
#include "symbol.h"
#include "usymbol.h"
#include "wicombination.h"
#include "window.h"

namespace korvel {

// Evaluates a window: paylines left to right with wild substitution, and special symbols anywhere.
class parser {
  public:
    std::vector<combination> combs;
    std::vector<std::vector<int>> paylines;
    std::vector<wicombination> wicombs;

    static void prepare_combs(parser& p, int code, int type, const std::string& counts,
                              const std::string& multiples);
    static void prepare_wicombs(parser& p, int code, int type, const std::string& counts,
                                const std::string& multiples);
    static void prepare_paylines(parser& p, const std::string& line);
    static void clear_paylines(parser& p);

    void calc_outcomes(result& r, const std::vector<std::vector<usymbol>>& cells, int64_t bet) const;
    void calc_wincombs(result& r, const std::vector<std::vector<symbol>>& symbols) const;

    // The same two evaluations read straight from a window's reels, without copying its views.
    void _calc_outcomes(result& r, const window& w, int64_t bet) const;
    void _calc_wincombs(result& r, const window& w) const;

  private:
    class rule_index;
    // Groups the pay rules by symbol; called whenever rules are added.
    void _index();

    template <typename Columns, typename CellsOf>
    void _outcomes(result& r, const Columns& columns, CellsOf cells_of, int64_t bet) const;
    template <typename Match>
    void _wincombs(result& r, Match match) const;

    // Shared by copies, which never change it: a copy whose rules change builds its own.
    std::shared_ptr<const rule_index> _ruleIndex;
};

}  // namespace korvel
