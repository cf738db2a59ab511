#pragma once

#include <optional>

#include "data/FreeSpinSeries.h"
#include "data/PendingBonus.h"

// What a charged spin's own window awards, kept in the charge's transaction so that a spin paid at
// recovery never comes without it.
struct SpinAwards {
    std::optional<FreeSpinSeries> series;
    std::optional<PendingBonus> bonus;
};
