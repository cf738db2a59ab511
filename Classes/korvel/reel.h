#pragma once

#include <string>
#include <vector>

#include "symbol.h"
#include "usymbol.h"

namespace korvel {

// One column of one spin: its symbols top to bottom and the cells they cover.
class reel {
  public:
    // Result codes of add.
    static constexpr int added = 0;
    static constexpr int reel_full = 1;
    static constexpr int does_not_fit = 2;
    // Result codes of replace.
    static constexpr int replaced = 0;
    static constexpr int smaller = 1;
    static constexpr int larger = 2;
    static constexpr int no_such_position = -1;

    std::vector<symbol> symbols;
    std::vector<usymbol> codes;
    int index = 0;
    int capacity = 0;

    reel() = default;
    reel(const reel&) = default;
    reel(reel&&) noexcept = default;
    reel& operator=(const reel&) = default;
    reel& operator=(reel&&) noexcept = default;
    virtual ~reel() = default;

    int add(const symbol& s, bool at_bottom);
    int replace(int position, const symbol& s);
    void _update_codes();
    std::string get_desc() const;
};

}  // namespace korvel
