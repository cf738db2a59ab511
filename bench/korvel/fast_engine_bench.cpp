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

constexpr int kWild = 2;

int below(korvel::nrand48_source& source, size_t n) {
    return static_cast<int>(static_cast<uint32_t>(source.next()) % static_cast<uint32_t>(n));
}

// The least a spin must do for its payout: the same draws, cells as codes, each line's run looked up.
class minimal_evaluator {
  public:
    explicit minimal_evaluator(const korvel::engine& e) : cols_(e.spinner.cols), rows_(e.spinner.rows) {
        for (const korvel::symbol& s : e.spinner.normal_pool) pool_.push_back({s.code, s.type, s.pc});
        for (const korvel::symbol& s : e.spinner.special_pool) {
            specials_.push_back({s.code, s.type, s.pc});
            limit_[s.code] =
                e.spinner.specials_limits.count(s.code) ? e.spinner.specials_limits.at(s.code) : 0;
            chance_[s.code] =
                e.spinner.specials_posibis.count(s.code) ? e.spinner.specials_posibis.at(s.code) : 0;
        }
        for (const std::vector<int>& line : e.parser.paylines)
            lines_.insert(lines_.end(), line.begin(), line.end());
        for (const korvel::combination& c : e.parser.combs) {
            int& best = pay_[c.code][c.numb];
            best = std::max(best, c.multiple);
            wild_code_ = c.type == kWild ? c.code : wild_code_;
        }
        cells_.resize(static_cast<size_t>(cols_ * rows_));
        pcs_.resize(cells_.size());
        starts_.resize(cells_.size());
    }

    int64_t spin(korvel::nrand48_source& source, int64_t bet) {
        for (int c = 0; c < cols_; ++c) {
            int filled = 0, n = 0;
            while (filled < rows_) {
                const kind& k = pool_[static_cast<size_t>(below(source, pool_.size()))];
                if (filled + k.pc > rows_) continue;
                pcs_[static_cast<size_t>(c * rows_ + n)] = k.pc;
                starts_[static_cast<size_t>(c * rows_ + n++)] = filled;
                for (int i = 0; i < k.pc; ++i) cells_[static_cast<size_t>(c * rows_ + filled++)] = k.code;
            }
            counts_[c] = n;
        }
        if (below(source, 3) == 1) {
            int drawn[32] = {0};
            for (int c = 0; c < cols_; ++c) {
                const kind& s = specials_[static_cast<size_t>(below(source, specials_.size()))];
                if (++drawn[s.code] > limit_[s.code]) continue;
                if (below(source, 100) > chance_[s.code]) continue;
                const int at = c * rows_ + below(source, static_cast<size_t>(counts_[c]));
                if (pcs_[static_cast<size_t>(at)] == s.pc)
                    cells_[static_cast<size_t>(c * rows_ + starts_[static_cast<size_t>(at)])] = -s.code;
            }
        }
        int64_t payout = 0;
        for (size_t l = 0; l < lines_.size(); l += static_cast<size_t>(cols_)) {
            const auto at = [&](int c) {
                return cells_[static_cast<size_t>(c * rows_ + lines_[l + static_cast<size_t>(c)])];
            };
            int key = at(0), run = 1, lead = 0;
            while (lead < cols_ && at(lead) == wild_code_) ++lead;
            int wild_run = lead;
            int multiple = wild_run > 0 ? pay_[wild_code_][wild_run] : 0;
            if (lead < cols_) {
                key = at(lead);
                for (run = lead + 1; run < cols_ && (at(run) == key || at(run) == wild_code_);) ++run;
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
    int cols_, rows_;
    std::vector<kind> pool_, specials_;
    int limit_[32] = {0}, chance_[32] = {0};
    std::vector<int> lines_;
    int pay_[32][8] = {{0}};
    int wild_code_ = -1;
    std::vector<int> cells_, pcs_, starts_;
    int counts_[16] = {0};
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
            reference_rate = spins_per_second(spins / 20, [&] { sink = sink + e.spin(10, 1).payout; });
        }
        const double minimal_rate =
            spins_per_second(spins, [&] { sink = sink + minimal.spin(minimal_stream, 10); });
        std::printf("%-8d %-11.0f %-12.0f %-11.0f %-15.1f %.2f\n", machine, fast_rate, reference_rate,
                    minimal_rate, fast_rate / reference_rate, fast_rate / minimal_rate);
    }
    return 0;
}
