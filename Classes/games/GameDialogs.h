#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stage/base/Vec2.h"

namespace stage {
class Node;
}

// Every dialog a game scene opens, one function each, so that the scene does not depend on how a
// dialog is built. The caller adds the node (z 11). Dismiss callbacks run at most once.
class GameDialogs {
  public:
    using Done = std::function<void()>;

    static stage::Node* fiveAKind(int64_t win);
    static stage::Node* megaWin(int64_t win);
    static stage::Node* freeSpins(int count);
    static stage::Node* freeSpinTotal(int64_t total);
    // Counts the new level and the reward; done when it closes.
    static stage::Node* levelUp(int level, int64_t reward, const Done& done);
    // The bonus symbols that opened it; done when the player chose to play.
    static stage::Node* bonus(const std::vector<std::string>& names,
                              const std::vector<stage::Vec2>& positions, const Done& done);
    static stage::Node* rate();
    // kind 1 coins, 2 gems.
    static stage::Node* store(int kind);
    static stage::Node* options();
    static stage::Node* paytable(int machine);
    // The play-time reminder with the session's time and coins; each choice closes it first.
    static stage::Node* playReminder(double playedSeconds, int64_t coins, const Done& keepPlaying,
                                     const Done& toLobby);
    // Drops down from the title bar's boost button, added to parent; select gets the chosen
    // multiplier, cancel switches it off.
    static stage::Node* boost(stage::Node* parent, int current, const Done& buy,
                              const std::function<void(int)>& select, const Done& cancel);

    // Where a player taps to get past an open dialog (its close or no-thanks button, the next box of
    // a bonus game); false when the dialog is closing or waits for nothing.
    static bool passTap(stage::Node* dialog, stage::Vec2* at);
};
