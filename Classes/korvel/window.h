/*
 * Holds the reels of a window, a separate list of new reels and a clipping map, with methods to
 * copy, empty and describe them.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "reel.h"

namespace korvel {

// All columns of one spin step.
class window {
  public:
    std::vector<reel> reels;
    std::vector<reel> new_reels;
    std::map<int, std::set<int>> clipping;

    std::vector<std::vector<usymbol>> get_window_usymobls() const;
    std::vector<std::vector<symbol>> get_window_symbols() const;
    void reset();
    std::string get_desc() const;
};

}  // namespace korvel
