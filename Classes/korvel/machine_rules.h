#pragma once

#include <string>
#include <vector>

namespace korvel {

// The rules of one machine as the configuration texts the engine is fed with.
class machine_rules {
  public:
    // One prepare_combs or prepare_wicombs call.
    struct rule_list {
        int code = 0;
        int type = 0;
        std::string counts;
        std::string multiples;
    };
    // One pair of prepare_specials_limits and prepare_specials_posibis calls.
    struct specials_list {
        std::string codes;
        std::string limits;
        std::string chances;
    };

    static constexpr int lobby_machine = 0;
    static constexpr int first_machine = 1;
    static constexpr int last_machine = 6;
    static constexpr int exp_code = 11;
    static constexpr int scatter_code = 12;
    static constexpr int bonus_code = 13;
    static constexpr int puzzle_code = 14;
    static constexpr int puzzle_machine = 2;
    static constexpr int free_spins_per_award = 10;
    static constexpr int puzzle_pieces = 7;

    std::vector<std::string> paylines;
    std::string codes;
    std::string types;
    std::string heights;
    std::string weights;
    int rows = 0;
    int cols = 0;
    std::vector<specials_list> specials;
    std::vector<rule_list> combs;
    std::vector<rule_list> wicombs;

    static bool exists(int machine) { return machine >= lobby_machine && machine <= last_machine; }
    // A game machine (first_machine to last_machine) at the player's level, or the lobby's mini
    // machine as 0; empty rules for others.
    static machine_rules for_machine(int machine, int level);
    // The 50 lines every game machine plays, in order.
    static const std::vector<std::string>& game_paylines();

  private:
    static machine_rules _lobby();
    static machine_rules _game(int machine, int level);
};

}  // namespace korvel
