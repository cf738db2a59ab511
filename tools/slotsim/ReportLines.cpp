/*
 * Formats the named figures, giving the five return parts their fixed labels for the table and
 * their keys for JSON.
 */
#include "ReportLines.h"

#include <cstdio>

namespace slotsim {

namespace {
// Both lists are indexed by position in Parts, so they must keep its order and length.
const char* const kTableNames[] = {"base game rtp", "free spins rtp", "bonus game rtp", "puzzle rtp",
                                   "total rtp"};
const char* const kKeys[] = {"base_rtp", "free_spins_rtp", "bonus_rtp", "puzzle_rtp", "total_rtp"};
}  // namespace

// Pads the name to 28 characters so the values line up. The format must take exactly one double.
std::string ReportLines::line(const char* name, const char* format, double value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "  %-28s", name);
    std::string text = buffer;
    std::snprintf(buffer, sizeof buffer, format, value);
    return text + buffer + "\n";
}

std::string ReportLines::parts(const Parts& parts, const char* format) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += line(kTableNames[i], format, parts[i]);
    return text;
}

void ReportLines::parts(JsonWriter& out, const Parts& parts) {
    for (size_t i = 0; i < parts.size(); ++i) out.key(kKeys[i]).real(parts[i]);
}

}  // namespace slotsim
