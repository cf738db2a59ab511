/*
 * Draws from the C library's shared lrand48 state, giving 0 to 2^31 - 1.
 */
#include "lrand48_source.h"

#include <cstdlib>

namespace korvel {

long lrand48_source::next() {
    return lrand48();
}

}  // namespace korvel
