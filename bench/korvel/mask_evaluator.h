#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "korvel/engine.h"
#include "korvel/nrand48_source.h"

// The most a spin's payout can cost on this machine, as a measure for the fast path: the grid and
// pool sizes fixed at compile time, the same draws (a remainder by a divisor's reciprocal), and each
// line's runs of its symbol and wilds found by AND-ing per-cell symbol masks. Branch-free but for one
// test, whether the line starts on a wild: measured, the fully branch-free form (three runs counted
// on every line) is 40 % slower, its variable shifts costing more than the rare mispredicted branch.
// It pays what the engine pays, and nothing else: no line payouts, flags or counted symbols.
template <int Cols, int Rows>
class mask_evaluator {
  public:
    static constexpr int kWild = 2;
    static constexpr int kWildBit = 31;
    static constexpr int kMostDisplays = 31;

    // False when the machine does not fit: other grid sizes, too many symbols, lines off the grid.
    static bool fits(const korvel::engine& e) {
        if (e.spinner.cols != Cols || e.spinner.rows != Rows) return false;
        std::vector<std::pair<int, int>> shown;
        for (const auto* pool : {&e.spinner.normal_pool, &e.spinner.special_pool}) {
            for (const korvel::symbol& s : *pool) {
                if (s.pc < 1 || s.pc > Rows) return false;
                if (std::find(shown.begin(), shown.end(), std::make_pair(s.type, s.code)) == shown.end())
                    shown.push_back({s.type, s.code});
            }
        }
        for (const std::vector<int>& line : e.parser.paylines) {
            if (line.size() != static_cast<size_t>(Cols)) return false;
            for (int row : line) {
                if (row < 0 || row >= Rows) return false;
            }
        }
        return shown.size() <= static_cast<size_t>(kMostDisplays) && !e.spinner.normal_pool.empty();
    }

    explicit mask_evaluator(const korvel::engine& e) {
        for (const korvel::symbol& s : e.spinner.normal_pool) _pool.push_back(_kind(e, s));
        for (const korvel::symbol& s : e.spinner.special_pool) _specials.push_back(_kind(e, s));
        _chances = !e.spinner.specials_posibis.empty();
        _pool_div = divisor(_pool.size());
        _special_div = divisor(std::max<size_t>(1, _specials.size()));
        for (int n = 1; n <= Rows; ++n) _count_div[n] = divisor(static_cast<size_t>(n));
        uint32_t plain = 0;
        for (size_t d = 0; d < _shown.size(); ++d) plain |= _shown[d].first == kWild ? 0 : 1u << d;
        for (size_t d = 0; d < _shown.size(); ++d)
            _mask[d] = (1u << d) | (_shown[d].first == kWild ? plain | 1u << kWildBit : 0);
        for (const std::vector<int>& line : e.parser.paylines) {
            std::array<uint8_t, Cols> cells{};
            for (int c = 0; c < Cols; ++c)
                cells[static_cast<size_t>(c)] = static_cast<uint8_t>(c * Rows + line[c]);
            _lines.push_back(cells);
        }
        _tables(e);
    }

    int64_t spin(korvel::nrand48_source& source, int64_t bet) {
        _fill(source);
        _place_specials(source);
        return bet * _pay();
    }

  private:
    struct kind {
        uint8_t display, pc;
        int counter, limit, chance;  // counter: its code's place among the special codes
    };
    struct divisor {
        uint32_t d = 1;
        uint64_t m = 0;
        divisor() = default;
        explicit divisor(size_t n) : d(static_cast<uint32_t>(n)), m(UINT64_MAX / d + 1) {}
    };

    static int _below(korvel::nrand48_source& source, const divisor& n) {
        const uint64_t low = n.m * static_cast<uint32_t>(source.next());
        return static_cast<int>((static_cast<unsigned __int128>(low) * n.d) >> 64);
    }

    kind _kind(const korvel::engine& e, const korvel::symbol& s) {
        const auto shown = std::make_pair(s.type, s.code);
        auto at = std::find(_shown.begin(), _shown.end(), shown);
        if (at == _shown.end()) at = _shown.insert(_shown.end(), shown);
        const auto entry = [&](const std::map<int, int>& table) {
            const auto it = table.find(s.code);
            return it == table.end() ? 0 : it->second;
        };
        auto code = std::find(_codes.begin(), _codes.end(), s.code);
        if (code == _codes.end()) code = _codes.insert(_codes.end(), s.code);
        return {static_cast<uint8_t>(at - _shown.begin()), static_cast<uint8_t>(s.pc),
                static_cast<int>(code - _codes.begin()), entry(e.spinner.specials_limits),
                entry(e.spinner.specials_posibis)};
    }

    // Per display the best rule a run pays, ranked as a line chooses: the higher multiple, then the
    // later configured; entry 0 pays nothing.
    void _tables(const korvel::engine& e) {
        const std::vector<korvel::combination>& combs = e.parser.combs;
        std::vector<size_t> order(combs.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return combs[a].multiple < combs[b].multiple; });
        _multiple.assign(1, 0);
        for (size_t rank = 0; rank < order.size(); ++rank) {
            const korvel::combination& c = combs[order[rank]];
            _multiple.push_back(c.multiple);
            const auto at = std::find(_shown.begin(), _shown.end(), std::make_pair(c.type, c.code));
            if (at == _shown.end() || c.numb < 1 || c.numb > Cols) continue;
            const size_t d = static_cast<size_t>(at - _shown.begin());
            const uint16_t entry = static_cast<uint16_t>(rank + 1);
            for (int run = c.numb; run <= Cols; ++run) {
                if (c.type == kWild) {
                    _wild_best[d][run] = std::max(_wild_best[d][run], entry);
                    continue;
                }
                for (int lead = 0; lead < c.numb; ++lead)
                    _lead_best[d][lead][run] = std::max(_lead_best[d][lead][run], entry);
            }
        }
    }

    void _fill(korvel::nrand48_source& source) {
        for (int c = 0; c < Cols; ++c) {
            int n = 0, filled = 0;
            while (filled != Rows) {
                const kind& k = _pool[static_cast<size_t>(_below(source, _pool_div))];
                if (filled + k.pc > Rows) continue;
                _symbols[c][n] = &k;
                _starts[c][n++] = static_cast<uint8_t>(filled);
                for (int i = 0; i < k.pc; ++i) _cells[c * Rows + filled++] = k.display;
            }
            _counts[c] = n;
        }
    }

    void _place_specials(korvel::nrand48_source& source) {
        if (_below(source, three_) != 1 || _specials.empty()) return;
        int drawn[2 * kMostDisplays] = {0};
        for (int c = 0; c < Cols; ++c) {
            const kind& s = _specials[static_cast<size_t>(_below(source, _special_div))];
            if (++drawn[s.counter] > s.limit) continue;
            if (_chances && _below(source, hundred_) > s.chance) continue;
            const int slot = _below(source, _count_div[_counts[c]]);
            if (_symbols[c][slot]->pc != s.pc) continue;
            _symbols[c][slot] = &s;
            for (int i = 0; i < s.pc; ++i) _cells[c * Rows + _starts[c][slot] + i] = s.display;
        }
    }

    template <size_t... C>
    static int _run(const uint32_t (&acc)[Cols], int bit, std::index_sequence<C...>) {
        return (static_cast<int>((acc[C] >> bit) & 1) + ...);
    }

    // How many of the masks are not empty: on a line that does not start on a wild, its key's run.
    template <size_t... C>
    static int _live(const uint32_t (&acc)[Cols], std::index_sequence<C...>) {
        return (static_cast<int>(acc[C] != 0) + ...);
    }

    int64_t _pay() const {
        constexpr auto columns = std::make_index_sequence<Cols>();
        uint32_t masks[Cols * Rows];
        for (int i = 0; i < Cols * Rows; ++i) masks[i] = _mask[_cells[i]];
        int64_t multiples = 0;
        for (const std::array<uint8_t, Cols>& line : _lines) {
            uint32_t acc[Cols];
            uint32_t run = ~0u;
            for (int c = 0; c < Cols; ++c) acc[c] = run &= masks[line[static_cast<size_t>(c)]];
            // Most lines start on a symbol that is not a wild: that is their key, and the masks hold
            // its bit alone, as long as its run goes.
            const int first = _cells[line[0]];
            int best = _lead_best[first][0][_live(acc, columns)];
            if (acc[0] >> kWildBit) {
                // A run of the first cell's own wild, the wilds leading the line, then the run of the
                // first cell that is not a wild (the last cell when all are: its table row is empty).
                const int lead = _run(acc, kWildBit, columns);
                const int key = _cells[line[static_cast<size_t>(std::min(lead, Cols - 1))]];
                best = std::max<int>(_wild_best[first][_run(acc, first, columns)],
                                     _lead_best[key][lead][_run(acc, key, columns)]);
            }
            multiples += _multiple[static_cast<size_t>(best)];
        }
        return multiples;
    }

    std::vector<std::pair<int, int>> _shown;  // type and code of each display
    std::vector<int> _codes;
    std::vector<kind> _pool, _specials;
    bool _chances = false;
    divisor _pool_div, _special_div, three_{3}, hundred_{100};
    divisor _count_div[Rows + 1];
    uint32_t _mask[kMostDisplays] = {0};
    std::vector<std::array<uint8_t, Cols>> _lines;
    std::vector<int64_t> _multiple;
    uint16_t _wild_best[kMostDisplays][Cols + 1] = {{0}};
    uint16_t _lead_best[kMostDisplays][Cols + 1][Cols + 1] = {{{0}}};  // lead Cols: all wild, none
    uint8_t _cells[Cols * Rows] = {0};
    const kind* _symbols[Cols][Rows] = {{nullptr}};
    uint8_t _starts[Cols][Rows] = {{0}};
    int _counts[Cols] = {0};
};
