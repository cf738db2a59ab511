// The time from launch to each screen of the start: the configuration loading scene's first frame,
// the lobby's loading scene (the hand-over) and the lobby, over fresh starts of the game binary in new
// data folders (and second starts in the same folder), and how far the lobby comes beyond the waits
// the start prescribes. Headless by default; --windowed needs a display (e.g. xvfb-run).
//   startup_launch_bench [--windowed] [--runs N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"

namespace {

// "brimvale: scene NAME drawn at frame F, T s after launch", in order of the run.
std::vector<std::pair<std::string, double>> scenes(const std::string& output) {
    std::vector<std::pair<std::string, double>> found;
    const std::string marker = "brimvale: scene ";
    for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
        const size_t nameEnd = output.find(" drawn at frame ", at);
        const size_t comma = output.find(", ", nameEnd);
        if (nameEnd == std::string::npos || comma == std::string::npos) break;
        found.emplace_back(output.substr(at + marker.size(), nameEnd - at - marker.size()),
                           std::atof(output.c_str() + comma + 2));
    }
    return found;
}

// The waits the start is made of: the configuration scene's first one-second check; in a window also
// the lobby loading scene's 0.3 s before loading, 0.3 s after it and the 0.3 s fade (headless frames
// after the configuration scene are not paced, so those take no time there).
double prescribedWaits(bool windowed) {
    return windowed ? 1.0 + 0.3 + 0.3 + 0.3 : 1.0;
}

std::string runIn(const std::string& dataDir, bool windowed) {
    std::string command = std::string("'") + BRIMVALE_BINARY + "' --seconds 3 --data-dir '" + dataDir + "'";
    if (!windowed) command += " --headless";
    command += " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<std::vector<std::pair<std::string, double>>>& runs,
            bool windowed) {
    std::map<size_t, std::vector<double>> times;  // by position in the start
    std::map<size_t, std::string> names;
    std::vector<double> beyond;
    for (const auto& seen : runs) {
        for (size_t i = 0; i < seen.size(); ++i) {
            names[i] = seen[i].first;
            times[i].push_back(seen[i].second);
        }
        if (!seen.empty()) beyond.push_back(seen.back().second - prescribedWaits(windowed));
    }
    std::printf("launch to each screen, %s, %s, median of %zu:\n", windowed ? "windowed" : "headless", what,
                runs.size());
    for (const auto& [position, values] : times)
        std::printf("  %-20s %.3f s (min %.3f, max %.3f)\n", names[position].c_str(), median(values),
                    *std::min_element(values.begin(), values.end()),
                    *std::max_element(values.begin(), values.end()));
    if (!beyond.empty())
        std::printf("  beyond the prescribed %.1f s of waits: %.3f s (max %.3f)\n", prescribedWaits(windowed),
                    median(beyond), *std::max_element(beyond.begin(), beyond.end()));
}

}  // namespace

int main(int argc, char** argv) {
    bool windowed = false;
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windowed") == 0) windowed = true;
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    }
    std::vector<std::vector<std::pair<std::string, double>>> fresh, second;
    for (int run = 0; run < runs; ++run) {
        const ScratchDir scratch("launch");
        fresh.push_back(scenes(runIn(scratch.path("data"), windowed)));
        second.push_back(scenes(runIn(scratch.path("data"), windowed)));
    }
    report("fresh starts", fresh, windowed);
    report("second starts", second, windowed);
    return !fresh.empty() && fresh.front().size() >= 3 ? 0 : 1;
}
