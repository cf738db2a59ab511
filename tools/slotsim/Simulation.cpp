/*
 * Plays a run in blocks of paid spins and adds their tallies into one. prepare() must succeed
 * before run(), because the blocks spin the engine it configures. Worker threads claim blocks from
 * a shared counter and store each tally in that block's own slot. Once the threads are joined, the
 * slots are read in block order for both the trace and the total.
 */
#include "Simulation.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "Progress.h"
#include "Report.h"
#include "SpinPlayer.h"
#include "SplitMix.h"
#include "XoshiroSource.h"
#include "data/SpinCost.h"
#include "korvel/machine_config.h"
#include "korvel/machine_rules.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace slotsim {

namespace {

// Blocks are numbered up from 0, so this all-ones number keeps the configuration's draws apart
// from theirs.
constexpr uint64_t kConfigurationStream = ~0ULL;

}  // namespace

Simulation::Simulation(const Options& options) : _options(options) {}

// The seed is mixed before the stream number goes in. A plain xor would give seed 2, block 3 the
// same stream as seed 3, block 2, since both make 1.
uint64_t Simulation::streamSeed(uint64_t seed, uint64_t stream) {
    return splitmix64(splitmix64(seed) ^ stream) & 0xffffffffffffULL;
}

bool Simulation::prepare(std::string& error) {
    // The pools are shuffled while configuring: draw that from a stream of the seed too.
    korvel::nrand48_source source(streamSeed(_options.seed, kConfigurationStream));
    korvel::scoped_random_source installed(source);
    const korvel::config_status status =
        korvel::machine_config::configure(_engine, _options.machine, _options.level);
    if (!status.ok()) {
        error = status.message();
        return false;
    }
    // With no fast engine built, _runBlock hands its player a null pointer and the reference
    // engine spins.
    if (_options.reference) return true;
    if (!korvel::fast_engine::supports(_engine, error)) return false;
    _fastEngine.emplace(_engine);
    return true;
}

int64_t Simulation::totalBet() const {
    return SpinCost::totalBet(_options.bet, static_cast<int64_t>(_engine.parser.paylines.size()));
}

// Rounds up, so a short last block counts: 1050 spins in blocks of 100 give (1050 + 99) / 100 =
// 11. blockSpins must not be 0.
uint64_t Simulation::blocks() const {
    return (_options.spins + _options.blockSpins - 1) / _options.blockSpins;
}

// Shard K starts where shard K - 1 ends, so the shares neither overlap nor leave gaps: 10 blocks
// in 3 shards give 0-3, 3-6 and 6-10, ends excluded.
uint64_t Simulation::firstBlock() const {
    if (_options.shardCount == 0) return 0;
    return blocks() * static_cast<uint64_t>(_options.shardIndex - 1) /
           static_cast<uint64_t>(_options.shardCount);
}

uint64_t Simulation::endBlock() const {
    if (_options.shardCount == 0) return blocks();
    return blocks() * static_cast<uint64_t>(_options.shardIndex) / static_cast<uint64_t>(_options.shardCount);
}

Tally Simulation::_runBlock(uint64_t block) const {
    const uint64_t seed = streamSeed(_options.seed, block);
    std::unique_ptr<korvel::random_source> source;
    if (_options.rng == "xoshiro") {
        source = std::make_unique<XoshiroSource>(seed);
    } else {
        source = std::make_unique<korvel::nrand48_source>(seed);
    }
    korvel::scoped_random_source installed(*source);
    // A new player for each block starts with no puzzle pieces, so a block's result does not
    // depend on the blocks before it.
    SpinPlayer player(_engine, _options.machine, _options.level, _options.bet,
                      _fastEngine ? &*_fastEngine : nullptr);
    const uint64_t first = block * _options.blockSpins;
    // The block must be below blocks(), or the unsigned subtraction wraps. Block 10 of 1050 spins
    // in hundreds plays min(100, 50) = 50.
    const uint64_t count = std::min(_options.blockSpins, _options.spins - first);
    Tally tally;
    for (uint64_t i = 0; i < count; ++i) player.play(tally);
    return tally;
}

void Simulation::_traceFrom(const std::vector<Tally>& results) {
    _trace.clear();
    Tally sum;
    for (const Tally& t : results) {
        sum.merge(t);
        const Report report(_options, sum, totalBet(), 0);
        _trace.push_back({sum.spins,
                          report.perSpin(static_cast<double>(sum.winSum)) /
                              static_cast<double>(std::max<int64_t>(1, totalBet())),
                          report.ci95HalfWidth()});
    }
}

Tally Simulation::run() {
    const uint64_t first = firstBlock();
    const uint64_t count = endBlock() - first;
    std::vector<Tally> results(count);
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> doneSpins{0};
    std::atomic<int64_t> doneWin{0};
    uint64_t spins = 0;
    for (uint64_t b = first; b < first + count; ++b)
        spins += std::min(_options.blockSpins, _options.spins - b * _options.blockSpins);
    Progress progress(STDERR_FILENO, spins);
    const bool lobby = _options.machine == korvel::machine_rules::lobby_machine;
    const double unit = lobby ? 1.0 : static_cast<double>(std::max<int64_t>(1, totalBet()));
    const auto work = [&](bool shows) {
        // The atomic increment gives each index to one thread, so the slots of the presized vector
        // need no lock.
        for (uint64_t i = next++; i < count; i = next++) {
            results[i] = _runBlock(first + i);
            doneWin += results[i].winSum;
            const uint64_t done = doneSpins += results[i].spins;
            if (shows)
                progress.update(done, static_cast<double>(doneWin.load()) / unit / static_cast<double>(done));
        }
    };
    const auto started = std::chrono::steady_clock::now();
    const uint64_t workers = std::min<uint64_t>(static_cast<uint64_t>(_options.threads), count);
    std::vector<std::thread> threads;
    // The calling thread is a worker too: 8 workers start 7 threads. It alone updates the progress
    // line.
    for (uint64_t t = 1; t < workers; ++t) threads.emplace_back(work, false);
    work(true);
    for (std::thread& t : threads) t.join();
    progress.finish();
    _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    _traceFrom(results);
    Tally total;
    for (const Tally& t : results) total.merge(t);
    return total;
}

}  // namespace slotsim
