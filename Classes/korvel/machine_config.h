#pragma once

#include "config_status.h"
#include "engine.h"
#include "machine_rules.h"

namespace korvel {

// Configures an engine for one machine. A refused configuration leaves the engine untouched.
class machine_config {
  public:
    // A game machine (machine_rules::first_machine to last_machine) at the player's level, or 0 for the
    // lobby's mini machine.
    static config_status configure(engine& e, int machine, int level);
    static config_status apply(engine& e, const machine_rules& rules);
};

}  // namespace korvel
