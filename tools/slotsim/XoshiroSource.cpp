/*
 * Expands one seed into four state words and draws 64-bit outputs from them.
 */
#include "XoshiroSource.h"

#include "SplitMix.h"

namespace slotsim {

namespace {

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

XoshiroSource::XoshiroSource(uint64_t seed) {
    for (uint64_t& s : _s) {
        // Stepping the seed makes the words successive outputs of one splitmix64 stream.
        s = splitmix64(seed);
        seed += kSplitMixStep;
    }
}

uint64_t XoshiroSource::_next() {
    // Taken before the state moves on.
    const uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

}  // namespace slotsim
