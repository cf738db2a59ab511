#include "parser.h"

#include <algorithm>
#include <array>

#include "utils2.h"

namespace korvel {

namespace {

constexpr int kWild = 2;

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
    p._index();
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

// The pay rules grouped by their symbol, so that a line is checked against the few rules that
// could pay it. A rule can only match a line whose anchor cell is its own symbol: the first cell
// for a wild rule, the first non-wild cell for any other; match alone then decides. It is built when
// the rules are configured and kept with the rules it was built from: rules changed in place since
// are noticed, and a spin then groups them afresh.
class parser::rule_index {
  public:
    explicit rule_index(const std::vector<combination>& combs) : _rules(combs.size()) {
        for (size_t i = 0; i < combs.size(); ++i) _rules[i] = key_of(combs[i]);
        _order.resize(combs.size());
        for (size_t i = 0; i < _order.size(); ++i) _order[i] = i;
        std::stable_sort(_order.begin(), _order.end(), [&combs](size_t a, size_t b) {
            return combs[a].type != combs[b].type ? combs[a].type < combs[b].type
                                                  : combs[a].code < combs[b].code;
        });
        for (size_t k = 0; k < _order.size(); ++k) {
            const combination& rule = combs[_order[k]];
            if (_groups.empty() || _groups.back().type != rule.type || _groups.back().code != rule.code) {
                _groups.push_back({rule.type, rule.code, k, k});
            }
            _groups.back().to = k + 1;
        }
    }

    // Whether this index was built from these very rules.
    bool built_from(const std::vector<combination>& combs) const {
        if (combs.size() != _rules.size()) return false;
        for (size_t i = 0; i < combs.size(); ++i) {
            if (key_of(combs[i]) != _rules[i]) return false;
        }
        return true;
    }

    // The highest multiple pays; among equal multiples the rule configured last.
    const combination* best(const std::vector<combination>& combs,
                            const std::vector<usymbol>& codeline) const {
        if (codeline.empty()) return nullptr;
        const combination* winner = nullptr;
        size_t winner_at = 0;
        const usymbol& first = codeline.front();
        if (first.type == kWild) consider(combs, first, codeline, winner, winner_at);
        const auto lead =
            std::find_if(codeline.begin(), codeline.end(), [](const usymbol& c) { return c.type != kWild; });
        if (lead != codeline.end()) consider(combs, *lead, codeline, winner, winner_at);
        return winner;
    }

  private:
    // The rules of one symbol: positions from..to of _order.
    struct group {
        int type;
        int code;
        size_t from;
        size_t to;
    };
    using rule_key = std::array<int, 4>;

    static rule_key key_of(const combination& c) { return {c.type, c.code, c.numb, c.multiple}; }

    void consider(const std::vector<combination>& combs, const usymbol& key,
                  const std::vector<usymbol>& codeline, const combination*& winner, size_t& winner_at) const {
        // A machine pays a handful of symbols: a walk over their groups beats a search.
        const auto g = std::find_if(_groups.begin(), _groups.end(), [&key](const group& x) {
            return x.type == key.type && x.code == key.code;
        });
        if (g == _groups.end()) return;
        for (size_t k = g->from; k < g->to; ++k) {
            const size_t at = _order[k];
            const combination& rule = combs[at];
            const bool better = winner == nullptr || rule.multiple > winner->multiple ||
                                (rule.multiple == winner->multiple && at > winner_at);
            if (better && rule.match(codeline)) {
                winner = &rule;
                winner_at = at;
            }
        }
    }

    std::vector<rule_key> _rules;
    std::vector<size_t> _order;
    std::vector<group> _groups;
};

void parser::_index() {
    _ruleIndex = std::make_shared<const rule_index>(combs);
}

template <typename Columns, typename CellsOf>
void parser::_outcomes(result& r, const Columns& columns, CellsOf cells_of, int64_t bet) const {
    // The index kept from configuration, unless the rules were changed since (or never indexed).
    const rule_index* rules = _ruleIndex.get();
    std::unique_ptr<const rule_index> fresh;
    if (rules == nullptr || !rules->built_from(combs)) {
        fresh = std::make_unique<const rule_index>(combs);
        rules = fresh.get();
    }
    const size_t count = columns.size();
    // The lines are built in a buffer kept by the thread and moved out at the end: the one large
    // allocation of a spin then comes after its small ones, which reuse the blocks the previous
    // result gave back, instead of making the allocator merge all those blocks first.
    static thread_local std::vector<outcome> lines;
    lines.clear();
    // Outcomes already in the result are sorted together with the new ones, as if these were appended.
    for (outcome& o : r.outcomes) lines.push_back(std::move(o));
    r.outcomes.clear();
    for (const std::vector<int>& line : paylines) {
        lines.emplace_back();
        outcome& o = lines.back();
        o.payline = line;
        o.codeline.reserve(count);
        o.lookline.reserve(count);
        o.reset_looks(static_cast<int>(count));
        for (size_t c = 0; c < count; ++c) {
            const std::vector<usymbol>& cells = cells_of(columns[c]);
            // A line shorter than the window has no cell in the columns it does not reach.
            const int row = c < line.size() ? line[c] : -1;
            const bool inside = row >= 0 && static_cast<size_t>(row) < cells.size();
            o.codeline.push_back(inside ? cells[static_cast<size_t>(row)] : usymbol{-1, -1});
        }
        if (const combination* best = rules->best(combs, o.codeline)) {
            o.payout = bet * static_cast<int64_t>(best->multiple);
            r.payout += o.payout;
            best->set_looks(o);
            o.is_win = true;
        }
        if (o.is_five_of_kind()) r.five_of_kind = true;
    }
    // Sorting the payouts with their positions yields the very order sorting the outcomes would (the
    // sort only compares payouts), without moving whole outcomes about.
    static thread_local std::vector<std::pair<int64_t, size_t>> order;
    order.clear();
    for (size_t i = 0; i < lines.size(); ++i) order.emplace_back(lines[i].payout, i);
    std::sort(order.begin(), order.end(),
              [](const std::pair<int64_t, size_t>& a, const std::pair<int64_t, size_t>& b) {
                  return a.first > b.first;
              });
    r.outcomes.reserve(lines.size());
    for (const auto& ranked : order) r.outcomes.push_back(std::move(lines[ranked.second]));
}

void parser::calc_outcomes(result& r, const std::vector<std::vector<usymbol>>& cells, int64_t bet) const {
    _outcomes(
        r, cells, [](const std::vector<usymbol>& column) -> const std::vector<usymbol>& { return column; },
        bet);
}

void parser::_calc_outcomes(result& r, const window& w, int64_t bet) const {
    _outcomes(
        r, w.reels, [](const reel& column) -> const std::vector<usymbol>& { return column.codes; }, bet);
}

template <typename Match>
void parser::_wincombs(result& r, Match match) const {
    for (const wicombination& rule : wicombs) {
        wicombination met = rule;
        if (match(met)) r.wicombinations.push_back(std::move(met));
    }
}

void parser::calc_wincombs(result& r, const std::vector<std::vector<symbol>>& symbols) const {
    _wincombs(r, [&symbols](wicombination& rule) { return rule.match(symbols); });
}

void parser::_calc_wincombs(result& r, const window& w) const {
    // Only a rule the window meets takes its cells: the others are counted and dropped.
    for (const wicombination& rule : wicombs) {
        if (!rule._meets(w.reels)) continue;
        r.wicombinations.push_back(rule);
        r.wicombinations.back()._match_reels(w.reels);
    }
}

}  // namespace korvel
