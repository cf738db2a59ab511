#pragma once

#include <string>
#include <vector>

namespace stage {
class Node;
}

// Development samples for the gallery ("--scene dialog:NAME"): each side game added to a parent and
// played a little, so that a picture taken a few seconds later shows it in the middle of play
// ("bonusintro", "bonus1", "doubleup", "war", "puzzle"), and the puzzle's two dialogs
// ("puzzledialog", "puzzlecomplete").
class SideGameSamples {
  public:
    static void addTo();
    static std::vector<std::string> names();
    // nullptr for an unknown name.
    static stage::Node* show(const std::string& name, stage::Node* parent);
};
