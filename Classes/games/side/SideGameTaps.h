#pragma once

#include "stage/base/Vec2.h"

namespace stage {
class Node;
}

// Where an automatic player taps to get through a side game shown over a machine: the next closed
// box of the pick-a-box bonus, the take button of the double-up game, the buttons of the puzzle's
// dialogs. False when nothing under root waits for a tap.
class SideGameTaps {
  public:
    static bool passTap(stage::Node* root, stage::Vec2* at);
};
