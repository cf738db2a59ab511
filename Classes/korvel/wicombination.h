#pragma once

#include <vector>

#include "combination.h"
#include "symbol.h"
#include "wicombcell.h"

namespace korvel {

// A rule on how many symbols of one code stand anywhere in the window.
class wicombination : public combination {
  public:
    std::vector<wicombcell> cells;

    using combination::match;
    virtual bool match(const std::vector<std::vector<symbol>>& symbols);
};

}  // namespace korvel
