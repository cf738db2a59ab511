/*
 * Replaces NaN and negative times by 0 with a warning; other values, positive infinity included,
 * pass through unchanged.
 */
#include "stage/base/Duration.h"

#include <cmath>

#include "stage/base/Log.h"

namespace stage {

float checkedDuration(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.f) {
        logWarning("%s: duration %f treated as 0; pass a time of 0 or more seconds", what, seconds);
        return 0.f;
    }
    return seconds;
}

}  // namespace stage
