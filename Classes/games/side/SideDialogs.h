#pragma once

#include <cstdint>
#include <functional>

namespace stage {
class Node;
}

// The dialogs the side games open over themselves, in one place: the win dialog that counts to a
// side game's prize and cannot be closed by the player (its game leaves by itself), and the
// confirmation before leaving a machine with something collected.
class SideDialogs {
  public:
    static constexpr int kWinTag = 0x5e1;
    static constexpr int kQuitTag = 0x5e2;

    // The win dialog, added to parent at z, counting up to amount.
    static stage::Node* showWin(stage::Node* parent, int64_t amount, int z);
    // The quit confirmation, added to parent at z; its quit button runs onQuit (once).
    static stage::Node* confirmQuit(stage::Node* parent, int z, const std::function<void()>& onQuit);
};
