#pragma once

#include <string>

namespace stage {
class Node;
class Scene;
class Sprite;
}  // namespace stage

// Placing the pictures of the side games and their dialogs: at x and a distance from the top of the
// layout area, as their screens are laid out.
class SideLayout {
  public:
    static stage::Sprite* place(stage::Node* parent, const std::string& name, float x, float fromTop,
                                bool fromFrame = false);
    // A full-screen picture, centred and scaled to cover the screen.
    static stage::Sprite* background(stage::Node* parent, const std::string& name);
    // A scene of its own for a side game: a transparent layer of the layout area at the screen's
    // offset, with the game inside.
    static stage::Scene* sceneWith(stage::Node* game);
};
