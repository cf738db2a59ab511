#pragma once

#include <vector>

#include "combination.h"
#include "reel.h"
#include "symbol.h"
#include "wicombcell.h"

namespace korvel {

// A rule on how many symbols of one code stand anywhere in the window. Final: it is held and
// destroyed by value, and its base has no virtual destructor.
class wicombination final : public combination {
  public:
    std::vector<wicombcell> cells;

    using combination::match;
    virtual bool match(const std::vector<std::vector<symbol>>& symbols);
    // The same count over a window's reels, without copying their symbols first.
    bool _match_reels(const std::vector<reel>& reels);
    // Whether the reels hold exactly numb symbols of the code, without noting where.
    bool _meets(const std::vector<reel>& reels) const;

  private:
    template <typename Columns, typename SymbolsOf>
    bool _count(const Columns& columns, SymbolsOf symbols_of);
};

}  // namespace korvel
