#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine.h"
#include "fast_result.h"
#include "random_source.h"
#include "usymbol.h"

namespace korvel {

// The spin of an engine for simulations: the same rules and the same draws in the same order as
// engine::spin, evaluated from a grid of symbol kinds straight into amounts and flags. Its buffers
// are sized once, so a spin allocates nothing; one object per thread.
class fast_engine {
  public:
    // Whether the engine's tables fit the grid model (reels and rows of at least one cell, symbols of
    // 1 to rows cells, a non-empty ordinary pool); when not, why.
    static bool supports(const engine& e, std::string& why);
    // The engine must be supported.
    explicit fast_engine(const engine& e);

    // One spin, as engine::spin(bet, type) would draw and pay it.
    const fast_result& spin(int64_t bet, int type);

    // The window of the last spin.
    int cols() const { return _cols; }
    int rows() const { return _rows; }
    usymbol cell(int col, int row) const;
    int symbol_count(int col) const { return _counts[static_cast<size_t>(col)]; }
    // The last spin's payout of each line, in configuration order.
    int64_t line_payout(size_t line) const { return line_payouts_[line]; }
    size_t line_count() const { return line_payouts_.size(); }

  private:
    struct kind {
        int type;
        int code;
        int pc;
        int display;  // the cell content's index in _displays
        int counted;  // the index of its code among the special rules' codes, or -1
        int limit;    // specials: the most draws of its code in a spin
        int chance;   // specials: the chance entry of its code
        int drawn;    // specials: the index of its code's draw counter
    };
    struct rule {
        int64_t multiple;
        int numb;
    };
    // A draw's divisor with its reciprocal: the remainder of a 31-bit value by two multiplications
    // instead of a division (exact for every 32-bit value).
    struct divisor {
        uint32_t d = 1;
        uint64_t m = 0;
        explicit divisor(size_t n = 1);
    };

    void _kinds(const engine& e);
    void _pay_tables(const engine& e);
    int _display(int type, int code) const;
    uint16_t& _lead(int display, int lead, int run) {
        return lead_best_[(static_cast<size_t>(display) * _cols + lead) * (_cols + 1) + run];
    }
    uint16_t& _wild(int display, int run) {
        return wild_best_[static_cast<size_t>(display) * (_cols + 1) + run];
    }

    template <typename Source>
    void _spin(Source& source, int64_t bet, bool allow_specials);
    template <typename Source>
    void _fill(Source& source);
    template <typename Source>
    void _place_specials(Source& source);
    template <typename Source>
    static int _below(Source& source, const divisor& n);
    void _pay(int64_t bet);
    // The pay of every line from per-cell masks, for a grid of Cols reels and at most 63 displays.
    template <int Cols>
    void _pay_masked(int64_t bet);
    void _masks();
    void _meet();

    int _cols = 0;
    int _rows = 0;
    std::vector<kind> _kindList;
    std::vector<usymbol> _displays;      // the distinct cell contents, the missing cell among them
    int _missing = 0;                    // the missing cell's index in _displays
    std::vector<uint16_t> normal_pool_;  // _kindList index per pool entry, in pool order
    std::vector<uint16_t> special_pool_;
    bool _chances = false;                    // the machine has a chance table
    std::vector<unsigned char> _wildDisplay;  // per display: a wild cell
    std::vector<int> line_cells_;             // per line and column: the cell it reads
    std::vector<rule> _rules;          // pay rules by rank: higher multiple, then later configured, last
    std::vector<uint16_t> lead_best_;  // display, lead column, run length -> best rank + 1, 0 none
    std::vector<uint16_t> wild_best_;  // wild display, run length -> best rank + 1
    std::vector<int> rule_counted_;    // per special rule: its code's index among the counted codes
    std::vector<int> rule_numb_;
    // Per display: its own bit; a wild's also holds every non-wild display's and kWildBit. Along a
    // line, the AND of its cells' masks keeps a display's bit as long as the run of it and wilds goes.
    std::vector<uint64_t> cell_mask_;
    std::vector<uint64_t> slot_masks_;
    std::vector<int64_t> entry_multiple_;    // per table entry (rank + 1, 0 for none): its multiple
    std::vector<unsigned char> entry_five_;  // the last spin's cells as masks, the missing cell last
    divisor pool_div_, special_div_, three_div_{3}, hundred_div_{100};
    std::vector<divisor> count_div_;  // per symbol count of a column, 1 to rows

    // The state of the last spin.
    std::vector<uint16_t> _symbols;  // per column, rows slots: _kindList index of each symbol, top first
    std::vector<uint8_t> _starts;    // per symbol slot: its top cell
    std::vector<int> _counts;        // per column: the number of symbols
    std::vector<uint16_t> _cells;    // per column, rows slots: _displays index of each cell; then missing
    std::vector<int> code_counts_;   // per counted code: its symbols in the window
    std::vector<int> _drawn;         // per special code: draws in this spin
    std::vector<int64_t> line_payouts_;
    fast_result _result;
};

}  // namespace korvel
