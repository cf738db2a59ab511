// slotsim: the slot designer's simulator. Exit status 0 on success, 2 on a bad flag or value, 1 when
// a merge or a chart fails.
#include <cstdio>
#include <string>
#include <vector>

#include "Chart.h"
#include "ExactReport.h"
#include "ExactReturn.h"
#include "Options.h"
#include "Report.h"
#include "ShardMerge.h"
#include "Simulation.h"
#include "WindowReport.h"

namespace {

constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

// Returns the exit status so callers can refuse in one statement. The pointer to --help is added
// here because the command line is at fault; fail() leaves it out.
int refuse(const std::string& reason) {
    std::fprintf(stderr, "slotsim: %s\nrun slotsim --help for the flags\n", reason.c_str());
    return kBadUsage;
}

int fail(const std::string& reason) {
    std::fprintf(stderr, "slotsim: %s\n", reason.c_str());
    return kFailed;
}

// Takes the file names that follow the word merge. Output waits until every step has succeeded, so
// a failed merge prints nothing on stdout.
int merge(const std::vector<std::string>& files) {
    slotsim::ShardMerge shards;
    std::string error, out;
    if (!shards.addFiles(files, error)) return fail(error);
    // The exact figures come from the rules again, not from a shard's rounded copy of them.
    slotsim::Simulation simulation(shards.options());
    // This gives status 1, while the same call in main gives 2: here the options came out of the
    // shard files, not from flags.
    if (!simulation.prepare(error)) return fail(error);
    const slotsim::Options options = shards.options();
    const slotsim::ExactReturn::Figures exact =
        slotsim::ExactReturn(simulation.engine(), options.machine, options.level).figures();
    if (!shards.json(&exact, out, error)) return fail(error);
    std::fputs(out.c_str(), stdout);
    return 0;
}

// Spins are simulated only when the spread is not exact; the hit rate and deviation then come from
// that run, passed on with its spin count.
int exactReport(const slotsim::Options& options, slotsim::Simulation& simulation,
                const slotsim::ExactReturn::Figures& exact) {
    slotsim::ExactReport report(options, exact);
    if (!exact.spreadExact) {
        // The run stays a separate statement because C++ does not fix the order of arguments:
        // inside the Report call, seconds() might be read before the run.
        const slotsim::Tally tally = simulation.run();
        const slotsim::Report simulated(options, tally, simulation.totalBet(), simulation.seconds());
        report.simulated(simulated.perSpin(static_cast<double>(tally.hits)), simulated.stdevPerSpin(),
                         tally.spins);
    }
    std::fputs((options.json ? report.json() : report.table()).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first argument can select merging: "merge a b" passes on {a, b}, and none of the
    // flag parsing below happens.
    if (!args.empty() && args.front() == "merge") return merge({args.begin() + 1, args.end()});
    slotsim::Options options;
    std::string error;
    if (!options.parse(args, error)) return refuse(error);
    if (options.help) {
        std::fputs(slotsim::Options::usage().c_str(), stdout);
        return 0;
    }
    slotsim::Simulation simulation(options);
    if (!simulation.prepare(error)) return refuse(error);
    if (options.windowMode) {
        slotsim::WindowReport window(simulation.engine());
        if (!window.evaluate(options.window, options.bet, error)) return refuse(error);
        std::fputs((options.json ? window.json() : window.table()).c_str(), stdout);
        return 0;
    }
    // Worked out before the modes split, since the exact report, the comparison and the chart all
    // use it.
    const slotsim::ExactReturn::Figures exact =
        slotsim::ExactReturn(simulation.engine(), options.machine, options.level).figures();
    if (options.exact) return exactReport(options, simulation, exact);
    // Checked before the run, so a bad path fails at once and not after all the spins.
    if (!options.plot.empty() && !slotsim::Chart::writable(options.plot, error)) return fail(error);
    const slotsim::Tally tally = simulation.run();
    slotsim::Report report(options, tally, simulation.totalBet(), simulation.seconds());
    report.compareWith(exact);
    std::fputs((options.json ? report.json() : report.table()).c_str(), stdout);
    // The report is already printed by now, so status 1 from a failed chart can follow complete
    // output.
    if (!options.plot.empty()) {
        const slotsim::Chart chart(options.machine, tally, simulation.trace(), exact.totalRtp);
        if (!chart.write(options.plot, error)) return fail(error);
    }
    return 0;
}
