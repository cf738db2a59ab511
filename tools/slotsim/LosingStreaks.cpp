/*
 * Counts losing runs by length band while keeping the first and last run apart, since a
 * neighbouring stretch may still lengthen them.
 */
#include "LosingStreaks.h"

#include <algorithm>

namespace slotsim {

// The length must be at least 1; 7 gives index 3, the band from 5 to 9.
size_t LosingStreaks::_band(uint64_t length) {
    size_t band = 0;
    while (band + 1 < kBands.size() && length >= kBands[band + 1]) ++band;
    return band;
}

void LosingStreaks::_close(uint64_t length) {
    if (length == 0) return;
    ++closedBands[_band(length)];
    closed = std::max(closed, length);
}

void LosingStreaks::add(bool win) {
    if (!win) {
        ++(won ? open : lead);
        return;
    }
    if (won) _close(open);
    won = true;
    open = 0;
}

void LosingStreaks::append(const LosingStreaks& other) {
    if (!other.won) {
        (won ? open : lead) += other.lead;
        return;
    }
    if (won) {
        // The two cut runs are really one: open 3 and lead 4 close a run of 7.
        _close(open + other.lead);
    } else {
        lead += other.lead;
    }
    for (size_t b = 0; b < kBands.size(); ++b) closedBands[b] += other.closedBands[b];
    closed = std::max(closed, other.closed);
    won = true;
    open = other.open;
}

std::array<uint64_t, LosingStreaks::kBands.size()> LosingStreaks::bands() const {
    std::array<uint64_t, kBands.size()> all = closedBands;
    // Added to a copy, so that later add() or append() calls can still extend these runs.
    if (lead > 0) ++all[_band(lead)];
    if (open > 0) ++all[_band(open)];
    return all;
}

uint64_t LosingStreaks::longest() const {
    return std::max({closed, lead, open});
}

}  // namespace slotsim
