// slotsim: the slot designer's simulator. Exit status 0 on success, 2 on a bad flag or value.
#include <cstdio>
#include <string>
#include <vector>

#include "ExactReport.h"
#include "ExactReturn.h"
#include "Options.h"
#include "Report.h"
#include "Simulation.h"
#include "WindowReport.h"

namespace {

constexpr int kBadUsage = 2;

int refuse(const std::string& reason) {
    std::fprintf(stderr, "slotsim: %s\nrun slotsim --help for the flags\n", reason.c_str());
    return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
    slotsim::Options options;
    std::string error;
    // Starts at argv + 1 to leave out the program name.
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) return refuse(error);
    if (options.help) {
        std::fputs(slotsim::Options::usage().c_str(), stdout);
        return 0;
    }
    slotsim::Simulation simulation(options);
    // Must succeed before engine() is handed to either kind of evaluation below; a failure here
    // ends with the same status as a bad flag.
    if (!simulation.prepare(error)) return refuse(error);
    // A scripted window needs neither the exact figures nor random spins, so it returns before
    // both.
    if (options.windowMode) {
        slotsim::WindowReport window(simulation.engine());
        if (!window.evaluate(options.window, options.bet, error)) return refuse(error);
        std::fputs((options.json ? window.json() : window.table()).c_str(), stdout);
        return 0;
    }
    // Worked out ahead of the --exact test because the figures are used either way: as the whole
    // report, or as what the simulated run is compared with.
    const slotsim::ExactReturn::Figures exact =
        slotsim::ExactReturn(simulation.engine(), options.machine, options.level).figures();
    if (options.exact) {
        const slotsim::ExactReport report(options, exact);
        std::fputs((options.json ? report.json() : report.table()).c_str(), stdout);
        return 0;
    }
    // The run comes first, as the report takes its tally along with the total bet and the elapsed
    // seconds.
    const slotsim::Tally tally = simulation.run();
    slotsim::Report report(options, tally, simulation.totalBet(), simulation.seconds());
    report.compareWith(exact);
    std::fputs((options.json ? report.json() : report.table()).c_str(), stdout);
    return 0;
}
