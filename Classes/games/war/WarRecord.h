#pragma once

#include <cstdint>
#include <string>

#include "data/Amounts.h"
#include "games/war/Road.h"

// What the war road keeps between runs: the road, the token's cell and its status.
struct WarState {
    static constexpr int kNormal = 1;
    static constexpr int kOnEvil = 2;

    Road road;
    int cur_pos = 1;
    int cur_status = kNormal;
};

// The stored text of the war road: compact JSON with every value a decimal string, members in
// alphabetical order and a newline at the end; the road and each enemy are nested as their own
// compact text. The text comes from a store the player can damage or edit, so reading checks every
// field and refuses the whole record on any fault.
class WarRecord {
  public:
    // The largest cost an enemy may carry: the cap of coins, so that a reward drawn from it is an
    // amount the data centre takes.
    static constexpr int64_t kMaxCost = Amounts::kMaxChips;

    static std::string write(const WarState& state);
    static std::string writeRoad(const Road& road);
    static std::string writeEvil(const Evil& evil);

    // True with the state filled in when the text is a sound record. Otherwise false, the state is
    // left as it was and why says what was wrong.
    static bool read(const std::string& text, WarState* out, std::string* why);
};
