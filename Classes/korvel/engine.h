#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser.h"
#include "reel.h"
#include "result.h"
#include "spinner.h"

namespace korvel {

// The whole slot engine of one machine, as one value: copies spin independently.
class engine {
  public:
    korvel::parser parser;
    korvel::spinner spinner;

    result spin(int64_t bet, int type) const;
    result spin_debug(const std::vector<std::string>& reels, int64_t bet) const;
    std::vector<result> spin_inc(int64_t bet, int type) const;

    void _get_clipping_indexs(result& r) const;
    std::vector<reel> _get_clipped_reels(const result& r) const;

  private:
    result _evaluate(window w, int64_t bet) const;
};

}  // namespace korvel
