#pragma once

namespace stage {
class Node;
}

// What the game scene passes with each spin result to decide the jobs that follow it.
struct wwSOHConf {
    stage::Node* target = nullptr;  // runs the timing actions (the game scene)
    bool level_up = false;          // a level-up is waiting to be shown, possibly from an earlier spin
    bool stop_auto = false;         // the player asked to end auto spin
    bool mega_win = false;
    bool won = false;  // this spin's win is above zero
    bool bonus = false;
    bool puzzle = false;
    int fs = 0;      // free spins still to play
    int fs_max = 0;  // free spins granted by one award
};
