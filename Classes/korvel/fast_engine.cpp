#include "fast_engine.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <typeinfo>

#include "nrand48_source.h"
#include "wwSpinConf.h"

namespace korvel {

namespace {

constexpr int kWild = 2;
constexpr size_t kMostEntries = 65535;  // table entries are 16 bits

// A draw below n, as random_source::below makes it. The generators give non-negative 31-bit values,
// for which a 32-bit remainder is the same number and quicker than a 64-bit one; any other value
// takes the engine's own arithmetic.
template <typename Source>
int below(Source& source, size_t n) {
    const long value = source.next();
    if (value >= 0 && value <= 0x7fffffffL) {
        return static_cast<int>(static_cast<uint32_t>(value) % static_cast<uint32_t>(n));
    }
    return static_cast<int>(value % static_cast<int>(n));
}

int entry_or_zero(const std::map<int, int>& table, int code) {
    const auto it = table.find(code);
    return it == table.end() ? 0 : it->second;
}

template <typename Value>
int index_of(std::vector<Value>& values, const Value& value, bool add) {
    const auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) return static_cast<int>(it - values.begin());
    if (!add) return -1;
    values.push_back(value);
    return static_cast<int>(values.size()) - 1;
}

}  // namespace

bool fast_engine::supports(const engine& e, std::string& why) {
    const spinner& s = e.spinner;
    if (s.cols < 1 || s.rows < 1 || s.rows > 255) {
        why = "the fast path needs 1 or more reels of 1 to 255 rows";
        return false;
    }
    if (s.normal_pool.empty()) {
        why = "the fast path needs ordinary symbols to fill the reels with";
        return false;
    }
    for (const symbol& kind : s.normal_pool) {
        if (kind.pc < 1 || kind.pc > s.rows) {
            why = "the fast path needs ordinary symbols 1 to rows cells high";
            return false;
        }
    }
    if (s.normal_pool.size() + s.special_pool.size() >= kMostEntries ||
        e.parser.combs.size() >= kMostEntries) {
        why = "the fast path holds at most 65534 symbols and pay rules";
        return false;
    }
    return true;
}

fast_engine::fast_engine(const engine& e) : cols_(e.spinner.cols), rows_(e.spinner.rows) {
    _kinds(e);
    _pay_tables(e);
    const size_t slots = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    symbols_.assign(slots, 0);
    starts_.assign(slots, 0);
    cells_.assign(slots + 1, static_cast<uint16_t>(missing_));
    counts_.assign(static_cast<size_t>(cols_), 0);
    line_payouts_.assign(e.parser.paylines.size(), 0);
}

int fast_engine::_display(int type, int code) const {
    for (size_t d = 0; d < displays_.size(); ++d) {
        if (displays_[d].type == type && displays_[d].code == code) return static_cast<int>(d);
    }
    return -1;
}

void fast_engine::_kinds(const engine& e) {
    std::vector<int> counted_codes;
    for (const wicombination& rule : e.parser.wicombs) index_of(counted_codes, rule.code, true);
    std::vector<int> special_codes;
    const auto kind_of = [&](const symbol& s) {
        for (size_t k = 0; k < kinds_.size(); ++k) {
            const kind& known = kinds_[k];
            if (known.type == s.type && known.code == s.code && known.pc == s.pc)
                return static_cast<uint16_t>(k);
        }
        const usymbol shown{s.type, s.code};
        kind made{s.type,
                  s.code,
                  s.pc,
                  index_of(displays_, shown, true),
                  index_of(counted_codes, s.code, false),
                  entry_or_zero(e.spinner.specials_limits, s.code),
                  entry_or_zero(e.spinner.specials_posibis, s.code),
                  index_of(special_codes, s.code, true)};
        kinds_.push_back(made);
        return static_cast<uint16_t>(kinds_.size() - 1);
    };
    for (const symbol& s : e.spinner.normal_pool) normal_pool_.push_back(kind_of(s));
    for (const symbol& s : e.spinner.special_pool) special_pool_.push_back(kind_of(s));
    // The cell a payline finds outside a reel.
    const usymbol missing{-1, -1};
    missing_ = index_of(displays_, missing, true);
    wild_.clear();
    for (const usymbol& shown : displays_) wild_.push_back(shown.type == kWild ? 1 : 0);
    chances_ = !e.spinner.specials_posibis.empty();
    drawn_.assign(special_codes.size(), 0);
    code_counts_.assign(counted_codes.size(), 0);
    for (const wicombination& rule : e.parser.wicombs) {
        rule_counted_.push_back(index_of(counted_codes, rule.code, false));
        rule_numb_.push_back(rule.numb);
    }
    result_.met.assign(e.parser.wicombs.size(), 0);
}

void fast_engine::_pay_tables(const engine& e) {
    const std::vector<combination>& combs = e.parser.combs;
    // Rank the rules the way a line chooses among those it meets: the higher multiple, then the one
    // configured later.
    std::vector<size_t> order(combs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&combs](size_t a, size_t b) { return combs[a].multiple < combs[b].multiple; });
    const size_t runs = static_cast<size_t>(cols_) + 1;
    lead_best_.assign(displays_.size() * static_cast<size_t>(cols_) * runs, 0);
    wild_best_.assign(displays_.size() * runs, 0);
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const combination& c = combs[order[rank]];
        rules_.push_back({static_cast<int64_t>(c.multiple), c.numb});
        const int shown = _display(c.type, c.code);
        if (shown < 0 || c.numb < 1 || c.numb > cols_) continue;  // a rule no window can meet
        const uint16_t entry = static_cast<uint16_t>(rank + 1);
        // A wild rule pays a run of its own wild from the first reel; any other rule pays a run of
        // its symbol and wilds whose first non-wild cell is its symbol and lies within the run.
        for (int run = c.numb; run <= cols_; ++run) {
            if (c.type == kWild) {
                _wild(shown, run) = std::max(_wild(shown, run), entry);
                continue;
            }
            for (int lead = 0; lead < c.numb; ++lead)
                _lead(shown, lead, run) = std::max(_lead(shown, lead, run), entry);
        }
    }
    // A cell outside the reels reads the slot after the last one, which always holds the missing cell.
    const int outside = cols_ * rows_;
    for (const std::vector<int>& line : e.parser.paylines) {
        for (int c = 0; c < cols_; ++c) {
            const int row = static_cast<size_t>(c) < line.size() ? line[static_cast<size_t>(c)] : -1;
            line_cells_.push_back(row >= 0 && row < rows_ ? c * rows_ + row : outside);
        }
    }
}

usymbol fast_engine::cell(int col, int row) const {
    return displays_[cells_[static_cast<size_t>(col) * rows_ + row]];
}

const fast_result& fast_engine::spin(int64_t bet, int type) {
    random_source& source = random_source::current();
    // The simulator's own streams are drawn inline; any other source through its interface.
    if (typeid(source) == typeid(nrand48_source)) {
        _spin(static_cast<nrand48_source&>(source), bet, type != free_spin);
    } else {
        _spin(source, bet, type != free_spin);
    }
    return result_;
}

template <typename Source>
void fast_engine::_spin(Source& source, int64_t bet, bool allow_specials) {
    std::fill(code_counts_.begin(), code_counts_.end(), 0);
    _fill(source);
    if (allow_specials) _place_specials(source);
    _pay(bet);
    _meet();
}

template <typename Source>
void fast_engine::_fill(Source& source) {
    const size_t pool = normal_pool_.size();
    for (int c = 0; c < cols_; ++c) {
        const size_t base = static_cast<size_t>(c) * rows_;
        int n = 0;
        int filled = 0;
        while (filled != rows_) {
            const uint16_t k = normal_pool_[static_cast<size_t>(below(source, pool))];
            const kind& drawn = kinds_[k];
            if (filled + drawn.pc > rows_) continue;  // does not fit: the next draw
            symbols_[base + n] = k;
            starts_[base + n] = static_cast<uint8_t>(filled);
            ++n;
            for (int i = 0; i < drawn.pc; ++i)
                cells_[base + filled + i] = static_cast<uint16_t>(drawn.display);
            filled += drawn.pc;
            if (drawn.counted >= 0) ++code_counts_[static_cast<size_t>(drawn.counted)];
        }
        counts_[static_cast<size_t>(c)] = n;
    }
}

template <typename Source>
void fast_engine::_place_specials(Source& source) {
    if (below(source, 3) != 1) return;
    std::fill(drawn_.begin(), drawn_.end(), 0);
    for (int c = 0; c < cols_; ++c) {
        if (special_pool_.empty()) return;
        const uint16_t s = special_pool_[static_cast<size_t>(below(source, special_pool_.size()))];
        const kind& special = kinds_[s];
        if (++drawn_[static_cast<size_t>(special.drawn)] > special.limit) continue;
        if (chances_ && below(source, 100) > special.chance) continue;
        const size_t slot = static_cast<size_t>(c) * rows_ + below(source, static_cast<size_t>(counts_[c]));
        const kind& replaced = kinds_[symbols_[slot]];
        // A special whose height differs from the chosen symbol's is not placed.
        if (replaced.pc != special.pc) continue;
        if (replaced.counted >= 0) --code_counts_[static_cast<size_t>(replaced.counted)];
        if (special.counted >= 0) ++code_counts_[static_cast<size_t>(special.counted)];
        symbols_[slot] = s;
        const size_t top = static_cast<size_t>(c) * rows_ + starts_[slot];
        for (int i = 0; i < special.pc; ++i) cells_[top + i] = static_cast<uint16_t>(special.display);
    }
}

void fast_engine::_pay(int64_t bet) {
    result_.payout = 0;
    result_.five_of_kind = false;
    const int* line = line_cells_.data();
    const uint16_t* cells = cells_.data();
    for (size_t l = 0; l < line_payouts_.size(); ++l, line += cols_) {
        const auto at = [cells, line](int c) -> int { return cells[line[c]]; };
        const int first = at(0);
        int best = 0;
        int lead = 0;
        if (wild_[first]) {
            int run = 1;
            while (run < cols_ && at(run) == first) ++run;
            best = _wild(first, run);
            lead = run;
            while (lead < cols_ && wild_[at(lead)]) ++lead;
        }
        if (lead < cols_) {
            const int key = at(lead);
            int run = lead + 1;
            for (; run < cols_; ++run) {
                const int x = at(run);
                if (x != key && !wild_[x]) break;
            }
            best = std::max<int>(best, _lead(key, lead, run));
        }
        int64_t pay = 0;
        if (best != 0) {
            const rule& paid = rules_[static_cast<size_t>(best - 1)];
            pay = bet * paid.multiple;
            result_.five_of_kind = result_.five_of_kind || paid.numb >= cols_;
        }
        line_payouts_[l] = pay;
        result_.payout += pay;
    }
}

void fast_engine::_meet() {
    for (size_t i = 0; i < rule_numb_.size(); ++i) {
        const int counted = rule_counted_[i];
        result_.met[i] = code_counts_[static_cast<size_t>(counted)] == rule_numb_[i] ? 1 : 0;
    }
}

}  // namespace korvel
