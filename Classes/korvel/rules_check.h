#pragma once

#include <string>
#include <vector>

#include "config_status.h"
#include "machine_rules.h"

namespace korvel {

// Refuses machine rules the engine could not run: lists that are not numbers, parallel lists of
// different lengths, and reel set-ups whose fill loop might never end.
class rules_check {
  public:
    static config_status check(const machine_rules& rules);

  private:
    static config_status _numbers(const machine_rules& rules);
    static config_status _lengths(const machine_rules& rules);
    static config_status _fillable(const machine_rules& rules);
    static config_status _list_of_numbers(const std::string& name, const std::string& text);
    static config_status _same_length(const std::string& name, const std::string& text,
                                      const std::string& lead_name, size_t lead_size);
};

}  // namespace korvel
