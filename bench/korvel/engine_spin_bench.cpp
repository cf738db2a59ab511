// How fast one core spins machine 1; the figure to hold is 200,000 spins per second.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "korvel/engine.h"
#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

// Times whole spins and, apart from them, the reel draw and the two parser steps that score a
// drawn window. Each benchmark seeds its random numbers first, gets a configured engine from
// machine and then repeats its call, so setup stays outside the timed loop. The parser benchmarks
// spin one window beforehand and score it again and again, which leaves the cost of drawing out of
// their figures.
korvel::engine machine(int number, int level) {
    korvel::engine e;
    korvel::machine_config::configure(e, number, level);
    return e;
}

void BM_EngineSpin(benchmark::State& state) {
    srand48(1);
    const korvel::engine e = machine(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) benchmark::DoNotOptimize(e.spin(10, 1));
    // One iteration is one spin, so the reported items per second are spins per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineSpin)->Arg(1)->Arg(5);

// The simulator's path: a per-thread nrand48 stream instead of the process-wide generator.
void BM_EngineSpinOwnStream(benchmark::State& state) {
    korvel::nrand48_source source(1);
    // Declared after source and so destroyed first: the installation must not outlive its stream.
    korvel::scoped_random_source installed(source);
    const korvel::engine e = machine(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(e.spin(10, 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineSpinOwnStream);

void BM_EngineFreeSpin(benchmark::State& state) {
    srand48(1);
    const korvel::engine e = machine(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(e.spin(10, 3));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFreeSpin);

}  // namespace

namespace {

// The parts of a spin, to see where its time goes.
void BM_SpinnerSpin(benchmark::State& state) {
    srand48(1);
    const korvel::engine e = machine(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(e.spinner.spin(true));
}
BENCHMARK(BM_SpinnerSpin);

void BM_CalcOutcomes(benchmark::State& state) {
    srand48(1);
    const korvel::engine e = machine(1, 1);
    const korvel::window w = e.spinner.spin(true);
    const auto cells = w.get_window_usymobls();
    for (auto _ : state) {
        // A fresh result each round keeps one pass's findings out of the next; constructing it is
        // part of the measured time.
        korvel::result r;
        e.parser.calc_outcomes(r, cells, 10);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalcOutcomes);

void BM_CalcWincombs(benchmark::State& state) {
    srand48(1);
    const korvel::engine e = machine(1, 1);
    const korvel::window w = e.spinner.spin(true);
    const auto symbols = w.get_window_symbols();
    for (auto _ : state) {
        korvel::result r;
        e.parser.calc_wincombs(r, symbols);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalcWincombs);

}  // namespace
