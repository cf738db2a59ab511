#pragma once

#include <string>
#include <vector>

#include "usymbol.h"

namespace korvel {

// One symbol kind as configured, or one symbol placed in a reel.
class symbol {
  public:
    int code = 0;
    int type = 0;
    int pc = 0;
    int row = -1;
    int col = -1;
    std::vector<int> pc_indexs;

    symbol() = default;
    symbol(const symbol&) = default;
    symbol(symbol&&) noexcept = default;
    symbol& operator=(const symbol&) = default;
    symbol& operator=(symbol&&) noexcept = default;
    virtual ~symbol() = default;

    std::vector<usymbol> codes() const;
    std::string get_desc() const;
    std::string get_pc_indexs_desc() const;
};

}  // namespace korvel
