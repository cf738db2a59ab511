#pragma once

#include <vector>

#include "result.h"
#include "wwSpinConf.h"

namespace korvel {

// The report handed to the game once the reels have stopped.
struct wwResultConf {
    wwSpinConf spin;
    korvel::result result;
    std::vector<korvel::result> results;
};

}  // namespace korvel
