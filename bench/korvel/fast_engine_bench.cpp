// One core, one stream per path: spins per second of the fast path, of the reference engine and of the
// mask evaluator (the grid fixed at compile time, line runs by AND-ed symbol masks), per machine, with
// their ratios and whether the mask evaluator paid every spin what the fast path paid. Then the
// simulator's own loop, settling features into a tally, with the full report and with the short one.
// Run: korvel_fast_bench [spins of the fast path, default 4000000].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "SpinPlayer.h"
#include "Tally.h"
#include "korvel/engine.h"
#include "korvel/fast_engine.h"
#include "korvel/machine_config.h"
#include "korvel/machine_rules.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"
#include "mask_evaluator.h"

namespace {

using evaluator = mask_evaluator<5, 4>;

// The machine is shared: two paths measured side by side take turns, kRounds rounds each, and each
// keeps its best round, so a burst of load elsewhere does not decide their ratio.
constexpr int kRounds = 5;

template <typename Spin>
double spins_per_second(uint64_t spins, Spin spin) {
    const auto started = std::chrono::steady_clock::now();
    for (uint64_t i = 0; i < spins; ++i) spin();
    return static_cast<double>(spins) /
           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

template <typename First, typename Second>
std::pair<double, double> side_by_side(uint64_t spins, First first, Second second) {
    std::pair<double, double> best{0, 0};
    for (int round = 0; round < kRounds; ++round) {
        best.first = std::max(best.first, spins_per_second(spins / kRounds, first));
        best.second = std::max(best.second, spins_per_second(spins / kRounds, second));
    }
    return best;
}

// Spins on which the two paid differently, on one stream each from the same seed.
uint64_t disagreements(const korvel::engine& e, uint64_t spins) {
    korvel::fast_engine fast(e);
    evaluator mask(e);
    korvel::nrand48_source fast_stream(11), mask_stream(11);
    korvel::scoped_random_source installed(fast_stream);
    uint64_t differ = 0;
    for (uint64_t i = 0; i < spins; ++i)
        differ += fast.spin(10, 1).payout != mask.spin(mask_stream, 10) ? 1 : 0;
    return differ;
}

void engines(uint64_t spins) {
    std::printf("machine  fast/s      reference/s  mask/s      fast:reference  fast:mask  pays alike\n");
    for (int machine = korvel::machine_rules::first_machine; machine <= korvel::machine_rules::last_machine;
         ++machine) {
        korvel::engine e;
        korvel::machine_config::configure(e, machine, 1);
        if (!evaluator::fits(e)) {
            std::printf("%-8d the mask evaluator is built for 5 x 4 grids\n", machine);
            continue;
        }
        korvel::fast_engine fast(e);
        evaluator mask(e);
        volatile int64_t sink = 0;
        korvel::nrand48_source fast_stream(7), reference_stream(7), mask_stream(7);
        double reference_rate;
        {
            korvel::scoped_random_source installed(reference_stream);
            reference_rate = spins_per_second(spins / 20, [&] { sink = sink + e.spin(10, 1).payout; });
        }
        korvel::scoped_random_source installed(fast_stream);
        const auto [fast_rate, mask_rate] = side_by_side(
            spins, [&] { sink = sink + fast.spin(10, 1).payout; },
            [&] { sink = sink + mask.spin(mask_stream, 10); });
        const uint64_t differ = disagreements(e, spins / 4);
        std::printf("%-8d %-11.0f %-12.0f %-11.0f %-15.1f %-10.2f %s\n", machine, fast_rate, reference_rate,
                    mask_rate, fast_rate / reference_rate, fast_rate / mask_rate,
                    differ == 0 ? "yes" : ("NO: " + std::to_string(differ) + " spins").c_str());
    }
}

void reports(uint64_t spins) {
    std::printf("\nmachine  full report/s  short report/s  full:short\n");
    for (int machine = korvel::machine_rules::first_machine; machine <= korvel::machine_rules::last_machine;
         ++machine) {
        korvel::engine e;
        korvel::machine_config::configure(e, machine, 1);
        const korvel::fast_engine fast(e);
        korvel::nrand48_source stream(9);
        korvel::scoped_random_source installed(stream);
        slotsim::SpinPlayer full_player(e, machine, 1, 10, &fast), short_player(e, machine, 1, 10, &fast);
        slotsim::Tally full, brief;
        brief.detailed = false;
        const auto [full_rate, short_rate] = side_by_side(
            spins, [&] { full_player.play(full); }, [&] { short_player.play(brief); });
        const double rates[2] = {short_rate, full_rate};
        std::printf("%-8d %-14.0f %-15.0f %.3f\n", machine, rates[1], rates[0], rates[1] / rates[0]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t spins = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 4000000;
    engines(spins);
    reports(spins);
    return 0;
}
