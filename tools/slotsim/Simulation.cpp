/*
 * Splits the requested spins into numbered blocks, lets worker threads play them and adds up their
 * tallies. Call prepare first: it configures the one engine that the blocks then share, and builds
 * the fast engine unless the reference is asked for. Each block makes its own random source and
 * player, so blocks exchange no state while running.
 */
#include "Simulation.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "SpinPlayer.h"
#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace slotsim {

namespace {

// Block numbers start at 0 and stay far below this value, so the configuration shares no stream
// number with a block.
constexpr uint64_t kConfigurationStream = ~0ULL;

uint64_t splitmix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

Simulation::Simulation(const Options& options) : _options(options) {}

// Hashing the seed before mixing in the stream matters: with a plain xor, seed 1 stream 0 and seed
// 0 stream 1 would be the same. The mask leaves the 48 bits that nrand48 keeps as its state.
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
    if (_options.reference) return true;
    if (!korvel::fast_engine::supports(_engine, error)) return false;
    // Built from the engine, so this has to follow a successful configure.
    _fastEngine.emplace(_engine);
    return true;
}

int64_t Simulation::totalBet() const {
    return _options.bet * static_cast<int64_t>(_engine.parser.paylines.size());
}

Tally Simulation::_runBlock(uint64_t block) const {
    korvel::nrand48_source source(streamSeed(_options.seed, block));
    korvel::scoped_random_source installed(source);
    SpinPlayer player(_engine, _options.machine, _options.level, _options.bet,
                      _fastEngine ? &*_fastEngine : nullptr);
    const uint64_t first = block * kBlockSpins;
    // The last block may be short: 100000 spins make 2 blocks, the second with 100000 - 65536 =
    // 34464.
    const uint64_t count = std::min(kBlockSpins, _options.spins - first);
    Tally tally;
    for (uint64_t i = 0; i < count; ++i) player.play(tally);
    return tally;
}

Tally Simulation::run() {
    const uint64_t blocks = (_options.spins + kBlockSpins - 1) / kBlockSpins;
    std::vector<Tally> results(blocks);
    std::atomic<uint64_t> next{0};
    const auto work = [&] {
        // The atomic counter hands each block to one thread, which alone writes that slot of
        // results, so no lock is needed.
        for (uint64_t block = next++; block < blocks; block = next++) results[block] = _runBlock(block);
    };
    const auto started = std::chrono::steady_clock::now();
    const uint64_t workers = std::min<uint64_t>(static_cast<uint64_t>(_options.threads), blocks);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too.
    for (uint64_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Tally total;
    for (const Tally& t : results) total.merge(t);
    return total;
}

}  // namespace slotsim
