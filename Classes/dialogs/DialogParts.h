#pragma once

#include <functional>
#include <string>

namespace stage {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace stage
class DialogModal;

// The pieces the dialogs are laid out from. Positions are in the layout area, y given as the
// distance from its top edge.
class DialogParts {
  public:
    using Action = std::function<void()>;

    static stage::Sprite* image(stage::Node* parent, const std::string& name, float x, float fromTop);
    static stage::Sprite* largePanel(stage::Node* parent);
    static stage::Sprite* smallPanel(stage::Node* parent);
    // A "btn_close.png" menu item in a menu of its own; with sound it plays "sfx/button" first.
    static stage::MenuItemSprite* closeItem(stage::Node* parent, float x, float fromTop, const Action& close,
                                            bool withSound);
    // A sprite made a touch button (hit area its size x hitScale) that plays "sfx/button" and acts;
    // modal learns about its listener.
    static stage::Sprite* button(stage::Node* parent, DialogModal* modal, const std::string& name, float x,
                                 float fromTop, float hitScale, const Action& action);
    // Makes an existing sprite such a button (swallowing), replacing what it did before.
    static void makeButton(stage::Sprite* sprite, DialogModal* modal, float hitScale, const Action& action);

  private:
    DialogParts() = delete;
};
