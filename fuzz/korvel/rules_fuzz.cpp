// Machine rules from arbitrary text: whatever the check accepts must configure and spin to the end.
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"
#include "korvel/utils2.h"

namespace {

// One list per line: codes, types, heights, weights, "rows,cols", special codes, limits, chances,
// counts, multiples (for the first code), then paylines.
korvel::machine_rules read_rules(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.resize(std::max<size_t>(lines.size(), 10));
    korvel::machine_rules rules;
    rules.codes = lines[0];
    rules.types = lines[1];
    rules.heights = lines[2];
    rules.weights = lines[3];
    const std::vector<int> grid = korvel::utils2::str_2_vint(lines[4], ",");
    rules.rows = grid.size() > 0 ? grid[0] : 0;
    rules.cols = grid.size() > 1 ? grid[1] : 0;
    rules.specials.push_back({lines[5], lines[6], lines[7]});
    const std::vector<int> codes = korvel::utils2::str_2_vint(lines[0], ",");
    rules.combs.push_back({codes.empty() ? 0 : codes[0], 1, lines[8], lines[9]});
    rules.wicombs.push_back({codes.empty() ? 0 : codes.back(), 3, lines[8], lines[9]});
    for (size_t i = 10; i < lines.size(); ++i) rules.paylines.push_back(lines[i]);
    return rules;
}

// Sizes the check leaves alone but a fuzzer's memory cannot hold.
bool small_enough(const korvel::machine_rules& rules) {
    if (rules.rows > 16 || rules.cols < 0 || rules.cols > 16) return false;
    long long total = 0;
    for (int w : korvel::utils2::str_2_vint(rules.weights, ",")) total += std::max(w, 0);
    return total <= 5000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const korvel::machine_rules rules = read_rules(std::string(reinterpret_cast<const char*>(data), size));
    if (!small_enough(rules)) return 0;
    korvel::nrand48_source source(size);
    korvel::scoped_random_source installed(source);
    korvel::engine e;
    if (!korvel::machine_config::apply(e, rules).ok()) return 0;
    for (int i = 0; i < 8; ++i) {
        const korvel::result r = e.spin(3, i % 3 + 1);
        for (const korvel::reel& column : r.window.reels) {
            if (static_cast<int>(column.codes.size()) != e.spinner.rows) __builtin_trap();
        }
    }
    e.spin_debug({rules.codes, rules.types}, 1);
    return 0;
}
