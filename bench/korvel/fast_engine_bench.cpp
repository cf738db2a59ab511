// One core, one stream per path: spins per second of the fast path, of the reference engine and of a
// minimal evaluator that draws the same numbers and sums the line pays into one amount, per machine,
// with their ratios. Run: korvel_fast_bench [spins of the fast path, default 4000000].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "korvel/engine.h"
#include "korvel/fast_engine.h"
#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

// Runs three spin implementations on machines 1 to 6 and prints their rates side by side. For each
// machine main configures one engine, from which the fast engine and minimal_evaluator are then
// built, so configuration has to come first. Each path gets its own stream with the same seed: the
// two engines run with theirs installed, while minimal_evaluator is handed its stream as an
// argument.
constexpr int kWild = 2;

// Cuts the draw to 32 bits, then takes the remainder: 7 with n = 3 gives 1. n must not be zero.
int below(korvel::nrand48_source& source, size_t n) {
    return static_cast<int>(static_cast<uint32_t>(source.next()) % static_cast<uint32_t>(n));
}

// The least a spin must do for its payout: the same draws, cells as codes, each line's run looked up.
class minimal_evaluator {
  public:
    explicit minimal_evaluator(const korvel::engine& e) : _cols(e.spinner.cols), _rows(e.spinner.rows) {
        for (const korvel::symbol& s : e.spinner.normal_pool) pool_.push_back({s.code, s.type, s.pc});
        for (const korvel::symbol& s : e.spinner.special_pool) {
            _specials.push_back({s.code, s.type, s.pc});
            _limit[s.code] =
                e.spinner.specials_limits.count(s.code) ? e.spinner.specials_limits.at(s.code) : 0;
            chance_[s.code] =
                e.spinner.specials_posibis.count(s.code) ? e.spinner.specials_posibis.at(s.code) : 0;
        }
        // Lines are stored end to end, one row index per column, because spin steps through them
        // by _cols; each line must have exactly that length.
        for (const std::vector<int>& line : e.parser.paylines)
            _lines.insert(_lines.end(), line.begin(), line.end());
        for (const korvel::combination& c : e.parser.combs) {
            int& best = pay_[c.code][c.numb];
            best = std::max(best, c.multiple);
            wild_code_ = c.type == kWild ? c.code : wild_code_;
        }
        _cells.resize(static_cast<size_t>(_cols * _rows));
        pcs_.resize(_cells.size());
        _starts.resize(_cells.size());
    }

    int64_t spin(korvel::nrand48_source& source, int64_t bet) {
        for (int c = 0; c < _cols; ++c) {
            int filled = 0, n = 0;
            while (filled < _rows) {
                const kind& k = pool_[static_cast<size_t>(below(source, pool_.size()))];
                // A symbol too tall for the space left is drawn again: with 3 rows and 2 filled, a
                // pc of 2 is refused. The pool must hold one that fits.
                if (filled + k.pc > _rows) continue;
                // Indexed by symbol, not by row: in 3 rows, a pc of 2 followed by a pc of 1 gives
                // starts 0 and 2 and a count of 2.
                pcs_[static_cast<size_t>(c * _rows + n)] = k.pc;
                _starts[static_cast<size_t>(c * _rows + n++)] = filled;
                for (int i = 0; i < k.pc; ++i) _cells[static_cast<size_t>(c * _rows + filled++)] = k.code;
            }
            _counts[c] = n;
        }
        if (below(source, 3) == 1) {
            int drawn[32] = {0};
            for (int c = 0; c < _cols; ++c) {
                const kind& s = _specials[static_cast<size_t>(below(source, _specials.size()))];
                // The order of these tests decides how many numbers a column uses: one when over
                // the limit, two when the chance fails, three otherwise. A draw counts towards the
                // limit even if nothing is placed.
                if (++drawn[s.code] > _limit[s.code]) continue;
                if (below(source, 100) > chance_[s.code]) continue;
                const int at = c * _rows + below(source, static_cast<size_t>(_counts[c]));
                // Only a symbol of the same size is replaced, and only in its first cell. The
                // negative code marks the cell as a special.
                if (pcs_[static_cast<size_t>(at)] == s.pc)
                    _cells[static_cast<size_t>(c * _rows + _starts[static_cast<size_t>(at)])] = -s.code;
            }
        }
        int64_t payout = 0;
        for (size_t l = 0; l < _lines.size(); l += static_cast<size_t>(_cols)) {
            const auto at = [&](int c) {
                return _cells[static_cast<size_t>(c * _rows + _lines[l + static_cast<size_t>(c)])];
            };
            // Leading wilds can pay by themselves or stand in for the symbol after them, and the
            // better pay counts. With wild, wild, 7, 7, 3 lead is 2, key 7 and run 4, so two wilds
            // are compared with four 7s.
            int key = at(0), run = 1, lead = 0;
            while (lead < _cols && at(lead) == wild_code_) ++lead;
            int wild_run = lead;
            int multiple = wild_run > 0 ? pay_[wild_code_][wild_run] : 0;
            if (lead < _cols) {
                key = at(lead);
                for (run = lead + 1; run < _cols && (at(run) == key || at(run) == wild_code_);) ++run;
                // A special's negative code must not become an index; such a line keeps what its
                // leading wilds earn.
                if (key > 0) multiple = std::max(multiple, pay_[key][run]);
            }
            payout += bet * multiple;
        }
        return payout;
    }

  private:
    struct kind {
        int code, type, pc;
    };
    int _cols, _rows;
    std::vector<kind> pool_, _specials;
    int _limit[32] = {0}, chance_[32] = {0};
    std::vector<int> _lines;
    // Indexed by code, then run length: codes must stay below 32 and runs, hence _cols, below 8.
    int pay_[32][8] = {{0}};
    int wild_code_ = -1;
    std::vector<int> _cells, pcs_, _starts;
    int _counts[16] = {0};
};

template <typename Spin>
double spins_per_second(uint64_t spins, Spin spin) {
    const auto started = std::chrono::steady_clock::now();
    for (uint64_t i = 0; i < spins; ++i) spin();
    return static_cast<double>(spins) /
           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t spins = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 4000000;
    std::printf("machine  fast/s      reference/s  minimal/s   fast:reference  fast:minimal\n");
    for (int machine = 1; machine <= 6; ++machine) {
        korvel::engine e;
        korvel::machine_config::configure(e, machine, 1);
        korvel::fast_engine fast(e);
        minimal_evaluator minimal(e);
        volatile int64_t sink = 0;
        korvel::nrand48_source fast_stream(7), reference_stream(7), minimal_stream(7);
        double fast_rate, reference_rate;
        {
            korvel::scoped_random_source installed(fast_stream);
            fast_rate = spins_per_second(spins, [&] { sink = sink + fast.spin(10, 1).payout; });
        }
        {
            korvel::scoped_random_source installed(reference_stream);
            // A twentieth of the spins, 200,000 by default; as the result is a rate, it still
            // compares with the others.
            reference_rate = spins_per_second(spins / 20, [&] { sink = sink + e.spin(10, 1).payout; });
        }
        const double minimal_rate =
            spins_per_second(spins, [&] { sink = sink + minimal.spin(minimal_stream, 10); });
        std::printf("%-8d %-11.0f %-12.0f %-11.0f %-15.1f %.2f\n", machine, fast_rate, reference_rate,
                    minimal_rate, fast_rate / reference_rate, fast_rate / minimal_rate);
    }
    return 0;
}
