#include "nrand48_source.h"

#include <cstdlib>

namespace korvel {

nrand48_source::nrand48_source(uint64_t seed48) {
    state_[0] = static_cast<unsigned short>(seed48 & 0xffff);
    state_[1] = static_cast<unsigned short>((seed48 >> 16) & 0xffff);
    state_[2] = static_cast<unsigned short>((seed48 >> 32) & 0xffff);
}

long nrand48_source::next() {
    return nrand48(state_);
}

}  // namespace korvel
