#include "parser.h"

#include <algorithm>

#include "utils2.h"

namespace korvel {

namespace {

template <typename Rule>
void append_rules(std::vector<Rule>& rules, int code, int type, const std::string& counts,
                  const std::string& multiples) {
    const std::vector<int> numbs = utils2::str_2_vint(counts, ",");
    const std::vector<int> factors = utils2::str_2_vint(multiples, ",");
    // Lists of different lengths are refused when a machine is configured; a rule needs both entries.
    const size_t n = std::min(numbs.size(), factors.size());
    for (size_t i = 0; i < n; ++i) {
        Rule rule;
        rule.type = type;
        rule.code = code;
        rule.numb = numbs[i];
        rule.multiple = factors[i];
        rules.push_back(rule);
    }
}

}  // namespace

void parser::prepare_combs(parser& p, int code, int type, const std::string& counts,
                           const std::string& multiples) {
    append_rules(p.combs, code, type, counts, multiples);
}

void parser::prepare_wicombs(parser& p, int code, int type, const std::string& counts,
                             const std::string& multiples) {
    append_rules(p.wicombs, code, type, counts, multiples);
}

void parser::prepare_paylines(parser& p, const std::string& line) {
    p.paylines.push_back(utils2::str_2_vint(line, ","));
}

void parser::clear_paylines(parser& p) {
    p.paylines.clear();
}

const combination* parser::_best(const std::vector<usymbol>& codeline) const {
    const combination* best = nullptr;
    // Greater or equal: among equal multipliers the rule configured last pays.
    for (const combination& rule : combs) {
        if ((best == nullptr || rule.multiple >= best->multiple) && rule.match(codeline)) best = &rule;
    }
    return best;
}

void parser::calc_outcomes(result& r, const std::vector<std::vector<usymbol>>& cells, int64_t bet) const {
    const size_t columns = cells.size();
    r.outcomes.reserve(r.outcomes.size() + paylines.size());
    for (const std::vector<int>& line : paylines) {
        outcome o;
        o.payline = line;
        o.codeline.reserve(columns);
        o.lookline.reserve(columns);
        o.reset_looks(static_cast<int>(columns));
        for (size_t c = 0; c < columns; ++c) {
            // A line shorter than the window has no cell in the columns it does not reach.
            const int row = c < line.size() ? line[c] : -1;
            const bool inside = row >= 0 && static_cast<size_t>(row) < cells[c].size();
            o.codeline.push_back(inside ? cells[c][static_cast<size_t>(row)] : usymbol{-1, -1});
        }
        if (const combination* best = _best(o.codeline)) {
            o.payout = bet * static_cast<int64_t>(best->multiple);
            r.payout += o.payout;
            best->set_looks(o);
            o.is_win = true;
        }
        if (o.is_five_of_kind()) r.five_of_kind = true;
        r.outcomes.push_back(std::move(o));
    }
    std::sort(r.outcomes.begin(), r.outcomes.end(),
              [](const outcome& a, const outcome& b) { return a.payout > b.payout; });
}

void parser::calc_wincombs(result& r, const std::vector<std::vector<symbol>>& symbols) const {
    for (const wicombination& rule : wicombs) {
        wicombination met = rule;
        if (met.match(symbols)) r.wicombinations.push_back(std::move(met));
    }
}

}  // namespace korvel
