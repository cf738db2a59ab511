/*
 * Spins slot reels on flat integer tables and works out the amount won and which special-symbol
 * rules the window meets. The constructor builds those tables in a fixed order: symbol kinds
 * first, then pay tables indexed by the displays found there, then bit masks derived from both. A
 * spin fills the columns, may swap in specials, pays the lines and finally compares symbol counts
 * with the special rules. These steps share the cell grid and the running counts, so each relies
 * on the previous one having finished. Random draws happen only while filling and placing, and
 * their order decides the outcome.
 */
#include "fast_engine.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <typeinfo>
#include <utility>

#include "nrand48_source.h"
#include "wwSpinConf.h"

namespace korvel {

namespace {

// The symbol type that marks a wild, compared with the type of displays and of pay rules.
constexpr int kWild = 2;
constexpr size_t kMostEntries = 65535;  // table entries are 16 bits
constexpr int kWildBit = 63;            // in a cell mask: the cell is a wild

// A code absent from the limits table gets limit 0, so its first draw already exceeds the limit
// and it is never placed.
int entry_or_zero(const std::map<int, int>& table, int code) {
    const auto it = table.find(code);
    return it == table.end() ? 0 : it->second;
}

// Finds a value's position by linear search, which is only done while the tables are built. With
// add false an unknown value gives -1 and the list stays as it is.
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
    // The cap of 255 rows comes from _starts, which keeps a symbol's top cell in 8 bits.
    if (s.cols < 1 || s.rows < 1 || s.rows > 255) {
        why = "the fast path needs 1 or more reels of 1 to 255 rows";
        return false;
    }
    if (s.normal_pool.empty()) {
        why = "the fast path needs ordinary symbols to fill the reels with";
        return false;
    }
    // A height below 1 would never advance the fill loop, and one above the row count could never
    // be placed.
    for (const symbol& kind : s.normal_pool) {
        if (kind.pc < 1 || kind.pc > s.rows) {
            why = "the fast path needs ordinary symbols 1 to rows cells high";
            return false;
        }
    }
    // At most 65534 pool symbols give at most 65534 displays, and the missing cell adds one more,
    // so the indexes still fit 16 bits. Pay entries are rank + 1, which is why the rules have the
    // same cap.
    if (s.normal_pool.size() + s.special_pool.size() >= kMostEntries ||
        e.parser.combs.size() >= kMostEntries) {
        why = "the fast path holds at most 65534 symbols and pay rules";
        return false;
    }
    return true;
}

// m is 2^64 / d rounded up, and d must not be 0. For d = 1 the sum wraps to 0, which makes _below
// return 0, the right remainder. d is declared before m, so it is already set when m is computed.
fast_engine::divisor::divisor(size_t n) : d(static_cast<uint32_t>(n)), m(UINT64_MAX / d + 1) {}

// The order of the three builders matters: _pay_tables looks up displays that _kinds collects, and
// _masks reads the rules and wild flags left by both.
fast_engine::fast_engine(const engine& e) : _cols(e.spinner.cols), _rows(e.spinner.rows) {
    _kinds(e);
    _pay_tables(e);
    _masks();
    pool_div_ = divisor(normal_pool_.size());
    // An empty special pool is allowed, so 1 stands in as divisor to avoid dividing by zero;
    // _place_specials returns before using it.
    special_div_ = divisor(std::max<size_t>(1, special_pool_.size()));
    // Indexed directly by a column's symbol count. Entry 0 is there only to keep the index equal
    // to the count.
    for (int n = 0; n <= _rows; ++n) count_div_.emplace_back(std::max(1, n));
    const size_t slots = static_cast<size_t>(_cols) * static_cast<size_t>(_rows);
    _symbols.assign(slots, 0);
    _starts.assign(slots, 0);
    // The one extra slot at the end holds the missing cell. Spins write only the slots before it,
    // so it keeps that value.
    _cells.assign(slots + 1, static_cast<uint16_t>(_missing));
    if (!cell_mask_.empty()) slot_masks_.assign(_cells.size(), cell_mask_[static_cast<size_t>(_missing)]);
    _counts.assign(static_cast<size_t>(_cols), 0);
    line_payouts_.assign(e.parser.paylines.size(), 0);
}

int fast_engine::_display(int type, int code) const {
    for (size_t d = 0; d < _displays.size(); ++d) {
        if (_displays[d].type == type && _displays[d].code == code) return static_cast<int>(d);
    }
    return -1;
}

// Gives symbols with equal type, code and height one shared kind, so pools hold small indexes.
// Displays ignore height, and draw counters go by code alone, so kinds that differ only in height
// share both.
void fast_engine::_kinds(const engine& e) {
    std::vector<int> counted_codes;
    // The counted codes must be complete before any kind is made, because each kind looks up its
    // own index here without adding to the list.
    for (const wicombination& rule : e.parser.wicombs) index_of(counted_codes, rule.code, true);
    std::vector<int> special_codes;
    const auto kind_of = [&](const symbol& s) {
        for (size_t k = 0; k < _kindList.size(); ++k) {
            const kind& known = _kindList[k];
            if (known.type == s.type && known.code == s.code && known.pc == s.pc)
                return static_cast<uint16_t>(k);
        }
        const usymbol shown{s.type, s.code};
        kind made{s.type,
                  s.code,
                  s.pc,
                  index_of(_displays, shown, true),
                  index_of(counted_codes, s.code, false),
                  entry_or_zero(e.spinner.specials_limits, s.code),
                  entry_or_zero(e.spinner.specials_posibis, s.code),
                  index_of(special_codes, s.code, true)};
        _kindList.push_back(made);
        return static_cast<uint16_t>(_kindList.size() - 1);
    };
    for (const symbol& s : e.spinner.normal_pool) normal_pool_.push_back(kind_of(s));
    for (const symbol& s : e.spinner.special_pool) special_pool_.push_back(kind_of(s));
    // The cell a payline finds outside a reel.
    const usymbol missing{-1, -1};
    // Added after the pool symbols but before _wildDisplay is built, so that the missing cell gets
    // a flag too. Its type is not the wild type, so it ends a run.
    _missing = index_of(_displays, missing, true);
    _wildDisplay.clear();
    for (const usymbol& shown : _displays) _wildDisplay.push_back(shown.type == kWild ? 1 : 0);
    _chances = !e.spinner.specials_posibis.empty();
    _drawn.assign(special_codes.size(), 0);
    code_counts_.assign(counted_codes.size(), 0);
    for (const wicombination& rule : e.parser.wicombs) {
        // This lookup cannot give -1, since every rule's code was entered at the start, and _meet
        // indexes with it unchecked.
        rule_counted_.push_back(index_of(counted_codes, rule.code, false));
        rule_numb_.push_back(rule.numb);
    }
    _result.met.assign(e.parser.wicombs.size(), 0);
}

// Works out in advance the best rule for each display, lead column and run length, so paying a
// line takes only lookups. A rule for 3 reels on a 5-reel machine is entered for runs 3, 4 and 5
// and for leads 0, 1 and 2.
void fast_engine::_pay_tables(const engine& e) {
    const std::vector<combination>& combs = e.parser.combs;
    // Rank the rules the way a line chooses among those it meets: the higher multiple, then the one
    // configured later.
    std::vector<size_t> order(combs.size());
    std::iota(order.begin(), order.end(), 0);
    // Stability settles ties: of two rules with the same multiple, the one configured later ranks
    // higher.
    std::stable_sort(order.begin(), order.end(),
                     [&combs](size_t a, size_t b) { return combs[a].multiple < combs[b].multiple; });
    const size_t runs = static_cast<size_t>(_cols) + 1;
    lead_best_.assign(_displays.size() * static_cast<size_t>(_cols) * runs, 0);
    wild_best_.assign(_displays.size() * runs, 0);
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const combination& c = combs[order[rank]];
        // Pushed even when the rule is skipped below, so that a rule's index in _rules stays equal
        // to its rank.
        _rules.push_back({static_cast<int64_t>(c.multiple), c.numb});
        const int shown = _display(c.type, c.code);
        if (shown < 0 || c.numb < 1 || c.numb > _cols) continue;  // a rule no window can meet
        const uint16_t entry = static_cast<uint16_t>(rank + 1);
        // A wild rule pays a run of its own wild from the first reel; any other rule pays a run of
        // its symbol and wilds whose first non-wild cell is its symbol and lies within the run.
        for (int run = c.numb; run <= _cols; ++run) {
            if (c.type == kWild) {
                _wild(shown, run) = std::max(_wild(shown, run), entry);
                continue;
            }
            // The lead stops short of numb because with numb or more leading wilds the rule's own
            // cells would all be wild, and it would not have its symbol among them.
            for (int lead = 0; lead < c.numb; ++lead)
                _lead(shown, lead, run) = std::max(_lead(shown, lead, run), entry);
        }
    }
    // A cell outside the reels reads the slot after the last one, which always holds the missing cell.
    const int outside = _cols * _rows;
    for (const std::vector<int>& line : e.parser.paylines) {
        for (int c = 0; c < _cols; ++c) {
            // A line shorter than the reel count reads -1 for the columns it lacks, which leads to
            // the outside slot just like a row off the grid.
            const int row = static_cast<size_t>(c) < line.size() ? line[static_cast<size_t>(c)] : -1;
            line_cells_.push_back(row >= 0 && row < _rows ? c * _rows + row : outside);
        }
    }
}

void fast_engine::_masks() {
    // Slot 0 stands for no rule, so both lists are shifted by one against _rules.
    entry_multiple_.assign(1, 0);
    entry_five_.assign(1, 0);
    for (const rule& r : _rules) {
        entry_multiple_.push_back(r.multiple);
        entry_five_.push_back(r.numb >= _cols ? 1 : 0);
    }
    cell_mask_.clear();
    // Bit 63 is taken by the wild flag, leaving bits 0 to 62 for displays. The empty cell_mask_ is
    // what tells _spin to use _pay.
    if (_displays.size() > static_cast<size_t>(kWildBit)) return;  // the scan pays instead
    uint64_t plain = 0;
    for (size_t d = 0; d < _displays.size(); ++d) plain |= _wildDisplay[d] ? 0 : 1ULL << d;
    // A wild's mask leaves out the bits of other wilds, so a run of one wild ends where a
    // different wild follows, while kWildBit carries on through both.
    for (size_t d = 0; d < _displays.size(); ++d)
        cell_mask_.push_back((1ULL << d) | (_wildDisplay[d] ? plain | 1ULL << kWildBit : 0));
}

// A draw below n, as random_source::below makes it. The generators give non-negative 31-bit values,
// whose remainder the divisor's reciprocal gives; any other value takes the engine's own arithmetic.
template <typename Source>
int fast_engine::_below(Source& source, const divisor& n) {
    const long value = source.next();
    if (value >= 0 && value <= 0x7fffffffL) {
        // The product is meant to wrap at 64 bits: what remains is the fraction of value / d, and
        // multiplying it by d gives the remainder in the upper half. For value 5 and d 3 the
        // fraction is about 2/3, and the result is 2.
        const uint64_t low = n.m * static_cast<uint32_t>(value);
        return static_cast<int>((static_cast<unsigned __int128>(low) * n.d) >> 64);
    }
    return static_cast<int>(value % static_cast<int>(n.d));
}

usymbol fast_engine::cell(int col, int row) const {
    return _displays[_cells[static_cast<size_t>(col) * _rows + row]];
}

// The returned reference is to the object's own result, which the next spin overwrites. A spin of
// type free_spin skips the specials altogether, including their opening draw.
const fast_result& fast_engine::spin(int64_t bet, int type) {
    random_source& source = random_source::current();
    // The simulator's own streams are drawn inline; any other source through its interface.
    if (typeid(source) == typeid(nrand48_source)) {
        // The typeid test matches this exact class only; an object of a derived class goes through
        // the other branch.
        _spin(static_cast<nrand48_source&>(source), bet, type != free_spin);
    } else {
        _spin(source, bet, type != free_spin);
    }
    return _result;
}

template <typename Source>
void fast_engine::_spin(Source& source, int64_t bet, bool allow_specials) {
    // Cleared first because _fill and _place_specials both adjust these counts as they go.
    std::fill(code_counts_.begin(), code_counts_.end(), 0);
    _fill(source);
    if (allow_specials) _place_specials(source);
    if (!cell_mask_.empty()) {
        // The masks are taken from the cells only after specials are in place; earlier ones would
        // pay for replaced symbols.
        for (size_t i = 0; i < slot_masks_.size(); ++i) slot_masks_[i] = cell_mask_[_cells[i]];
    }
    if (cell_mask_.empty()) {
        _pay(bet);
    } else if (_cols == 5) {
        _pay_masked<5>(bet);
    } else if (_cols == 3) {
        _pay_masked<3>(bet);
    } else {
        _pay(bet);
    }
    _meet();
}

template <typename Source>
void fast_engine::_fill(Source& source) {
    for (int c = 0; c < _cols; ++c) {
        const size_t base = static_cast<size_t>(c) * _rows;
        int n = 0;
        int filled = 0;
        while (filled != _rows) {
            const uint16_t k = normal_pool_[static_cast<size_t>(_below(source, pool_div_))];
            const kind& drawn = _kindList[k];
            // The rejected draw is still used up. With 3 rows and 2 filled, a symbol 2 cells high
            // is passed over and the source moves on by one value.
            if (filled + drawn.pc > _rows) continue;  // does not fit: the next draw
            // Symbols are stored by their order in the column and cells by row, so the two indexes
            // part as soon as a symbol is taller than one cell.
            _symbols[base + n] = k;
            _starts[base + n] = static_cast<uint8_t>(filled);
            ++n;
            for (int i = 0; i < drawn.pc; ++i)
                _cells[base + filled + i] = static_cast<uint16_t>(drawn.display);
            filled += drawn.pc;
            if (drawn.counted >= 0) ++code_counts_[static_cast<size_t>(drawn.counted)];
        }
        _counts[static_cast<size_t>(c)] = n;
    }
}

template <typename Source>
void fast_engine::_place_specials(Source& source) {
    // One outcome in three lets specials in. This draw is taken even when the special pool is
    // empty.
    if (_below(source, three_div_) != 1) return;
    std::fill(_drawn.begin(), _drawn.end(), 0);
    for (int c = 0; c < _cols; ++c) {
        if (special_pool_.empty()) return;
        const uint16_t s = special_pool_[static_cast<size_t>(_below(source, special_div_))];
        const kind& special = _kindList[s];
        // The counter goes up on the draw, not on placement, so a special rejected further down
        // still uses up its limit. With limit 1, a second draw of the same code is skipped without
        // drawing a chance or a slot.
        if (++_drawn[static_cast<size_t>(special.drawn)] > special.limit) continue;
        // A chance of 20 lets draws 0 to 20 through. Without a chance table no value is drawn
        // here, which keeps the sequence of draws in step.
        if (_chances && _below(source, hundred_div_) > special.chance) continue;
        // Picks among the column's symbols rather than its cells, so a tall symbol is as likely to
        // be chosen as a short one.
        const size_t slot =
            static_cast<size_t>(c) * _rows + _below(source, count_div_[static_cast<size_t>(_counts[c])]);
        const kind& replaced = _kindList[_symbols[slot]];
        // A special whose height differs from the chosen symbol's is not placed.
        if (replaced.pc != special.pc) continue;
        // Equal heights leave _starts and _counts valid, so only the code counts and the covered
        // cells need updating.
        if (replaced.counted >= 0) --code_counts_[static_cast<size_t>(replaced.counted)];
        if (special.counted >= 0) ++code_counts_[static_cast<size_t>(special.counted)];
        _symbols[slot] = s;
        const size_t top = static_cast<size_t>(c) * _rows + _starts[slot];
        for (int i = 0; i < special.pc; ++i) _cells[top + i] = static_cast<uint16_t>(special.display);
    }
}

// Pays lines by walking their cells, for grids the masks don't cover. Take wild, wild, A, A, B on
// 5 reels: the wild run is 2, the lead is 2 and the run keyed on A is 4, so the better of
// _wild(wild, 2) and _lead(A, 2, 4) pays.
void fast_engine::_pay(int64_t bet) {
    _result.payout = 0;
    _result.five_of_kind = false;
    const int* line = line_cells_.data();
    const uint16_t* cells = _cells.data();
    for (size_t l = 0; l < line_payouts_.size(); ++l, line += _cols) {
        const auto at = [cells, line](int c) -> int { return cells[line[c]]; };
        const int first = at(0);
        int best = 0;
        int lead = 0;
        if (_wildDisplay[first]) {
            int run = 1;
            while (run < _cols && at(run) == first) ++run;
            best = _wild(first, run);
            // Other kinds of wild may follow the first one; they end its own run but still count
            // as lead for the symbol after them.
            lead = run;
            while (lead < _cols && _wildDisplay[at(lead)]) ++lead;
        }
        // A line of nothing but wilds has no key symbol, so only a wild rule can pay it.
        if (lead < _cols) {
            const int key = at(lead);
            int run = lead + 1;
            for (; run < _cols; ++run) {
                const int x = at(run);
                if (x != key && !_wildDisplay[x]) break;
            }
            // Entries grow with rank, so the larger entry is the better rule and the two lookups
            // never add up.
            best = std::max<int>(best, _lead(key, lead, run));
        }
        int64_t pay = 0;
        if (best != 0) {
            const rule& paid = _rules[static_cast<size_t>(best - 1)];
            pay = bet * paid.multiple;
            // The flag follows the length the paying rule asks for, not the length of the run:
            // five equal cells paid by a 4-reel rule leave it unset.
            _result.five_of_kind = _result.five_of_kind || paid.numb >= _cols;
        }
        line_payouts_[l] = pay;
        _result.payout += pay;
    }
}

namespace {

// A line's masks ANDed cell by cell: acc[c] holds what runs through its first c + 1 cells.
template <size_t... C>
void run_masks(const uint64_t* masks, const int* line, uint64_t* acc, std::index_sequence<C...>) {
    // Starts with all bits set so that the first cell's mask passes unchanged. A bit once lost
    // can't return, which lets the two counters below read run lengths as plain sums.
    uint64_t run = ~0ULL;
    ((acc[C] = run &= masks[line[C]]), ...);
}

// How many of the masks hold the bit.
template <size_t... C>
int bit_run(const uint64_t* acc, int bit, std::index_sequence<C...>) {
    return (static_cast<int>((acc[C] >> bit) & 1) + ...);
}

// How many of the masks are not empty.
template <size_t... C>
int live_run(const uint64_t* acc, std::index_sequence<C...>) {
    return (static_cast<int>(acc[C] != 0) + ...);
}

}  // namespace

// Gives the same pay as _pay, with run lengths read from masks. For wild, wild, A, A, B the wild's
// bit survives 2 cells, kWildBit 2 and A's bit 4, which leads to the same two table lookups.
template <int Cols>
void fast_engine::_pay_masked(int64_t bet) {
    constexpr auto columns = std::make_index_sequence<Cols>();
    int64_t total = 0;
    bool five = false;
    const int* line = line_cells_.data();
    const uint16_t* cells = _cells.data();
    const uint64_t* masks = slot_masks_.data();
    for (size_t l = 0; l < line_payouts_.size(); ++l, line += Cols) {
        uint64_t acc[Cols];
        run_masks(masks, line, acc, columns);
        const int first = cells[line[0]];
        // A line whose first cell is not a wild keys on it, and only its bit can be left in the masks.
        int best = _lead(first, 0, live_run(acc, columns));
        // Only a wild's mask has the top bit, so this tests whether the line starts with a wild.
        // The value looked up before is then replaced, as it applies only to lines led by an
        // ordinary symbol.
        if (acc[0] >> kWildBit) {
            best = _wild(first, bit_run(acc, first, columns));
            const int lead = bit_run(acc, kWildBit, columns);
            if (lead < Cols) {
                const int key = cells[line[lead]];
                best = std::max<int>(best, _lead(key, lead, bit_run(acc, key, columns)));
            }
        }
        // Entry 0 is "no rule": it pays nothing, without a branch.
        const int64_t pay = bet * entry_multiple_[static_cast<size_t>(best)];
        five |= entry_five_[static_cast<size_t>(best)] != 0;
        line_payouts_[l] = pay;
        total += pay;
    }
    _result.payout = total;
    _result.five_of_kind = five;
}

// A rule is met by an exact count: one asking for 3 is not met by 4. Symbols are counted, not
// cells, so a symbol 3 cells high counts once, and ordinary symbols with the rule's code count as
// well as placed specials.
void fast_engine::_meet() {
    for (size_t i = 0; i < rule_numb_.size(); ++i) {
        const int counted = rule_counted_[i];
        _result.met[i] = code_counts_[static_cast<size_t>(counted)] == rule_numb_[i] ? 1 : 0;
    }
}

}  // namespace korvel
