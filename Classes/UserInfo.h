#pragma once

#include <cstdint>

// A refund of missing coins found in the remote configuration for this device.
struct UserInfo {
    int64_t coins = 0;       // "cp"
    int64_t boosters = 0;    // "bt", credited as gems
    int64_t experience = 0;  // "xp"

    bool isZero() const { return coins == 0 && boosters == 0 && experience == 0; }
};
