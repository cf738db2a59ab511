/*
 * Holds the configured symbol kinds, the pools built from them and the specials tables as public
 * state, which the static prepare calls fill on the spinner passed in. The spin methods are const
 * and turn this state into a window, so one prepared spinner serves many spins.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "reel.h"
#include "symbol.h"
#include "window.h"

namespace korvel {

// Produces the window of a spin from weighted pools of symbols.
class spinner {
  public:
    std::vector<symbol> normal_symbols;
    std::vector<symbol> special_symbols;
    std::vector<symbol> all_symbols;
    std::map<int, int> weights;
    // Each kind stands here once per unit of weight, so a plain draw of a position is already
    // weighted.
    std::vector<symbol> normal_pool;
    std::vector<symbol> special_pool;
    // By code, how many draws of a special may count in one spin.
    std::map<int, int> specials_limits;
    // By code, the value a roll below 100 is compared with.
    std::map<int, int> specials_posibis;
    int cols = 0;
    int rows = 0;

    static void prepare(spinner& s, const std::string& codes, const std::string& types,
                        const std::string& heights, const std::string& weights, int rows, int cols);
    static void prepare_specials_limits(spinner& s, const std::string& codes, const std::string& limits);
    static void prepare_specials_posibis(spinner& s, const std::string& codes, const std::string& chances);

    // Appends to both pools, so a further call adds the copies again.
    void _prepare__symbol_pool();
    window spin(bool allow_specials) const;
    window spin_debug(const std::vector<std::string>& reels) const;
    window spin_inc(const std::vector<reel>& clipped) const;
    // The same, taking over the clipped reels instead of copying them.
    window spin_inc(std::vector<reel>&& clipped) const;

  private:
    void _fill(reel& r) const;
    void _place_specials(window& w) const;
};

}  // namespace korvel
