// Runs split into shares and merged back, the second generator, and the progress line.
#include <gtest/gtest.h>
#include <json/json.h>
#include <pty.h>
#include <unistd.h>

#include <sstream>
#include <typeinfo>

#include "Options.h"
#include "Progress.h"
#include "Report.h"
#include "ShardMerge.h"
#include "Simulation.h"
#include "XoshiroSource.h"
#include "korvel/lrand48_source.h"
#include "korvel/random_source.h"

namespace {

// Checks that a run cut into shares and merged again equals the run made in one go, then covers
// option parsing, the second generator and the progress line. run() plays a simulation inside the
// test process and works out the exact figures beside it, shard() does the same for one share, and
// merge() joins share reports or returns the refusal. A whole run and its shares must start from
// the same runOptions(), though the thread count may differ. The progress tests replace the clock
// with a local variable, so they never wait.
Json::Value parse(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors;
    return value;
}

// A run of 23 blocks of 700 spins, the last one short, so shares of 1, 2 and 7 cut it unevenly.
slotsim::Options runOptions(const std::string& machine, int threads, const std::string& rng = "game") {
    slotsim::Options options;
    std::string error;
    EXPECT_TRUE(options.parse({"--machine", machine, "--level", "9", "--spins", "16000", "--seed", "77",
                               "--threads", std::to_string(threads), "--rng", rng},
                              error))
        << error;
    // Set on the object after parsing. 22 full blocks make 15400 spins, which leaves 600 for the
    // last.
    options.blockSpins = 700;
    return options;
}

struct SimRun {
    Json::Value report;
    // Kept beside the report because merge() needs the same figures to add the exact comparison to
    // the merged report.
    slotsim::ExactReturn::Figures exact;
};

// The order matters: prepare() sets up the engine that ExactReturn reads, the elapsed seconds are
// taken after the run, and compareWith() must come before json() for the comparison to appear in
// the text.
SimRun run(const slotsim::Options& options) {
    slotsim::Simulation simulation(options);
    std::string error;
    EXPECT_TRUE(simulation.prepare(error)) << error;
    SimRun r;
    r.exact = slotsim::ExactReturn(simulation.engine(), options.machine, options.level).figures();
    const slotsim::Tally tally = simulation.run();
    slotsim::Report report(options, tally, simulation.totalBet(), simulation.seconds());
    report.compareWith(r.exact);
    r.report = parse(report.json());
    return r;
}

// k counts from 1 to n. The options are taken by value, so the caller can reuse its own for the
// next share.
Json::Value shard(slotsim::Options options, int k, int n) {
    options.shardIndex = k;
    options.shardCount = n;
    return run(options).report;
}

// The merge of the given shares' reports, or the merge's refusal.
std::string merge(const std::vector<Json::Value>& shards, const slotsim::ExactReturn::Figures& exact,
                  std::string& error) {
    slotsim::ShardMerge merged;
    for (size_t i = 0; i < shards.size(); ++i) {
        // The name is the position in the vector, counted from zero, so "shard2" in an error means
        // the third report given, not share 2. The first refused report ends the merge.
        if (!merged.add("shard" + std::to_string(i), shards[i], error)) return "";
    }
    std::string out;
    return merged.json(&exact, out, error) ? out : "";
}

Json::Value withoutSpeed(Json::Value report) {
    report.removeMember("spins_per_second");
    return report;
}

}  // namespace

class SlotsimShards : public ::testing::TestWithParam<std::string> {};

// Every key but the speed, the exact comparison and the raw counts included.
TEST_P(SlotsimShards, MergedSharesAreTheWholeRun) {
    const slotsim::Options options = runOptions(GetParam(), 2);
    const SimRun whole = run(options);
    EXPECT_GT(whole.report["hit_frequency"].asDouble(), 0);
    for (int n : {1, 2, 7}) {
        SCOPED_TRACE(n);
        std::vector<Json::Value> shards;
        uint64_t spins = 0;
        for (int k = 1; k <= n; ++k) {
            // Alternates between two threads and one, for odd and even k.
            shards.push_back(shard(runOptions(GetParam(), k % 2 + 1), k, n));  // the thread count is free
            spins += shards.back()["spins"].asUInt64();
        }
        // The counts must add up to the whole run, so no block is lost or played twice.
        EXPECT_EQ(spins, 16000u);
        // With n = 7 the order becomes 7, 2 to 6, 1; with n = 1 the swap changes nothing.
        std::swap(shards.front(), shards.back());  // any order of the files
        std::string error;
        const std::string merged = merge(shards, whole.exact, error);
        // Stops here on a refusal, since the empty text returned with it would not parse below.
        ASSERT_EQ(error, "");
        EXPECT_EQ(withoutSpeed(parse(merged)), withoutSpeed(whole.report));
    }
}

// A paid machine and the lobby, whose reports carry different figures. The values are strings
// because they go straight to --machine.
INSTANTIATE_TEST_SUITE_P(PaidAndLobby, SlotsimShards, ::testing::Values("1", "0"));

TEST(SlotsimShardMerge, RefusesSharesOfOtherRunsAndMissingOrRepeatedShares) {
    const slotsim::Options options = runOptions("3", 1);
    const Json::Value one = shard(options, 1, 3), two = shard(options, 2, 3), three = shard(options, 3, 3);
    // Works on a copy, so the three genuine reports stay intact for the other cases.
    const auto changed = [](Json::Value report, const char* key, const Json::Value& value) {
        report[key] = value;
        return report;
    };
    // changed() sets top-level keys only, so the count nested under "shard" and the removed key
    // need copies made by hand.
    Json::Value otherCount = three;
    otherCount["shard"]["count"] = 4;
    Json::Value notShard = three;
    notShard.removeMember("shard");
    const struct {
        const char* what;
        std::vector<Json::Value> shards;
        const char* error;
    } cases[] = {
        {"machine",
         {one, two, changed(three, "machine", 4)},
         "shard2 is a share of another run: its \"machine\" is 4, not 3"},
        {"level", {one, changed(two, "level", 10), three}, "shard1 is a share of another run: its \"level\""},
        {"seed", {one, two, changed(three, "seed", 78)}, "its \"seed\" is 78, not 77"},
        {"generator", {one, changed(two, "rng", "xoshiro"), three}, "its \"rng\""},
        {"share count", {one, two, otherCount}, "its shard \"count\" differs"},
        {"repeated", {one, two, two}, "shard2 repeats share 2 of shard1"},
        {"missing", {one, three}, "share 2 of 3 is missing"},
        {"no share", {one, two, notShard}, "shard2 is not a shard's --json report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(merge(c.shards, {}, error), "");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // The same three reports, unaltered and out of order, do merge, so the refusals above come
    // from the alterations alone.
    EXPECT_NE(merge({three, one, two}, {}, error), "") << error;
}

TEST(SlotsimShardOptions, ShareFlag) {
    slotsim::Options options;
    std::string error;
    ASSERT_TRUE(options.parse({"--machine", "1", "--shard", "3/7"}, error)) << error;
    EXPECT_EQ(options.shardIndex, 3);
    EXPECT_EQ(options.shardCount, 7);
    // In order: an index below 1, one above the count, no slash, no index, a count of zero,
    // letters, a third part, and a negative index.
    for (const char* bad : {"0/3", "4/3", "3", "/3", "1/0", "a/b", "1/3/5", "-1/3"}) {
        slotsim::Options o;
        EXPECT_FALSE(o.parse({"--machine", "1", "--shard", bad}, error)) << bad;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind("bad value for --shard", 0), 0u) << error;
    }
    // An ending that is not supported, an ending with no name before it, and a name with no
    // ending.
    for (const char* bad : {"chart.pdf", ".svg", "chart"}) {
        slotsim::Options o;
        EXPECT_FALSE(o.parse({"--machine", "1", "--plot", bad}, error)) << bad;
    }
    slotsim::Options o;
    EXPECT_FALSE(o.parse({"--machine", "1", "--rng", "mt"}, error));
    EXPECT_EQ(error, "bad value for --rng: \"mt\" (expected game or xoshiro)");
}

// More shares than blocks: some shares run nothing, and the merge is still the whole run.
TEST(SlotsimShardOptions, SharesWithoutBlocks) {
    slotsim::Options options = runOptions("2", 1);
    // Blocks of 700, 700 and 100 spins for five shares, so at least two shares have nothing to
    // play.
    options.spins = 1500;  // three blocks
    const SimRun whole = run(options);
    std::vector<Json::Value> shards;
    for (int k = 1; k <= 5; ++k) shards.push_back(shard(options, k, 5));
    // Share 1 is one of the empty ones. Its report must still be handed in, as the merge expects
    // all five.
    EXPECT_EQ(shards[0]["spins"].asUInt64(), 0u);
    std::string error;
    EXPECT_EQ(withoutSpeed(parse(merge(shards, whole.exact, error))), withoutSpeed(whole.report)) << error;
}

TEST(SlotsimRng, OtherDrawsSameMachineAndTheGameKeepsItsOwn) {
    const SimRun game = run(runOptions("1", 2));
    // Only the generator differs from the run above, so a different tally can come only from the
    // draws.
    const SimRun xoshiro = run(runOptions("1", 2, "xoshiro"));
    EXPECT_EQ(xoshiro.report["rng"].asString(), "xoshiro");
    // Other draws, so other counts ...
    EXPECT_NE(xoshiro.report["tally"], game.report["tally"]);
    // ... of the same machine: the configuration is drawn from the game's generator either way.
    EXPECT_EQ(xoshiro.exact.totalRtp, game.exact.totalRtp);
    EXPECT_EQ(xoshiro.report["total_bet"], game.report["total_bet"]);
    // A generator of a sound return: within five standard errors of the exact one.
    EXPECT_LT(std::abs(xoshiro.report["z_score"].asDouble()), 5);
    // The thread that ran a block has the game's own source again.
    EXPECT_EQ(typeid(korvel::random_source::current()), typeid(korvel::lrand48_source));
    // The same seed gives the same draws again.
    EXPECT_EQ(run(runOptions("1", 1, "xoshiro")).report["tally"], xoshiro.report["tally"]);
}

TEST(SlotsimRng, XoshiroKnownDraws) {
    // xoshiro256** seeded through splitmix64 from 7, its outputs' top 31 bits.
    slotsim::XoshiroSource source(7);
    // Pins both the seeding and the order of the outputs. Being 31 bits wide, the values lie below
    // 2^31, the same range as lrand48.
    for (long expected : {1504476539L, 598613707L, 1803086244L, 2106891321L, 2127856246L})
        EXPECT_EQ(source.next(), expected);
}

namespace {

// The writing end must be closed first, or the last read would wait forever. A closed pipe then
// gives 0, while a terminal whose other side is closed gives -1 on Linux; both end the loop.
std::string drain(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

}  // namespace

TEST(SlotsimProgress, NeverWrittenWhenNotATerminal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    double now = 0;
    {
        // The lambda holds now by reference, so the loop moves the clock. The inner block destroys
        // the progress before its descriptor is closed, so output from the destructor would be
        // caught too.
        slotsim::Progress progress(fds[1], 1000, [&] { return now; });
        // Runs the clock to 29.5 seconds, well past the two seconds after which a terminal would
        // get a line.
        for (now = 0; now < 30; now += 0.5) progress.update(static_cast<uint64_t>(now * 10), 0.95);
    }
    ::close(fds[1]);
    EXPECT_EQ(drain(fds[0]), "");
    ::close(fds[0]);
}

TEST(SlotsimProgress, OnATerminalOnlyAfterTwoSecondsAndClearedAtTheEnd) {
    int master = -1, slave = -1;
    // What is written to the slave, which counts as a terminal, can be read back from the master.
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    double now = 0;
    slotsim::Progress progress(slave, 4000000, [&] { return now; });
    now = 1.9;
    progress.update(1000000, 0.9);
    now = 2.0;
    progress.update(2000000, 0.9512);
    now = 2.1;  // too soon after the last line
    progress.update(2100000, 0.9512);
    progress.finish();
    ::close(slave);
    const std::string text = drain(master);
    ::close(master);
    // One line only, from the update at 2.0 seconds: a return to the line start, the text, and an
    // erase of whatever is left to its right. finish() then returns and erases once more.
    EXPECT_EQ(text, "\r" + slotsim::Progress::line(2000000, 4000000, 2.0, 0.9512) + "\033[K\r\033[K");
    // Spelled out because the check above builds its expectation with line() itself and would miss
    // a changed format. 2 million spins in 2.0 seconds is 1.00M/s, and the 2 million left take
    // another 2 seconds.
    EXPECT_EQ(slotsim::Progress::line(2000000, 4000000, 2.0, 0.9512),
              "spins 2.00M of 4.00M  1.00M/s  left 0:02  return 0.9512");
}
