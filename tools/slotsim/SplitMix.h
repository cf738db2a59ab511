#pragma once

#include <cstdint>

namespace slotsim {

// The step a splitmix64 stream adds before it mixes.
inline constexpr uint64_t kSplitMixStep = 0x9e3779b97f4a7c15ULL;

// One splitmix64 output for x: streams and generators are seeded from it.
inline uint64_t splitmix64(uint64_t x) {
    x += kSplitMixStep;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace slotsim
