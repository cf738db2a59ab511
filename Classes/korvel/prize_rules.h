#pragma once

#include <array>
#include <cstdint>

namespace korvel {

// The prizes of the features around the machines, drawn from the engine's random source.
class prize_rules {
  public:
    struct lobby_prize {
        int64_t coins = 0;
        int64_t gems = 0;
    };

    // One band of a prize: a roll below 100 that is under roll_below (and not under the band
    // before) pays from + a draw below span times the bet.
    struct band {
        int roll_below;
        int from;
        int span;
    };
    using bands = std::array<band, 3>;

    static constexpr int bonus_picks = 3;

    // The bands of one opened box at the player's level, and of the seventh puzzle piece.
    static bands bonus_bands(int level);
    static bands puzzle_bands();

    // The pick-a-box base multiple at the player's level.
    static int bonus_base(int level);
    // One opened box: bet per line times a multiple in [k, 2k), k 1, 2 or 3 times the base.
    static int64_t bonus_pick(int64_t bet, int level);
    // The seventh puzzle piece: bet times 200 to 599.
    static int64_t puzzle_completion(int64_t bet);
    // The lobby machine's prize for the codes of its three reels.
    static lobby_prize lobby(int a, int b, int c);
};

}  // namespace korvel
