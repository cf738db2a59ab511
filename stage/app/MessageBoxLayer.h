#pragma once

#include <string>

#include "stage/scene/LayerColor.h"

namespace stage {

class Label;
class MenuItemSprite;

// The in-game message box: the screen dimmed, a panel with the title, the text and an OK button.
// It takes every touch while it is up (nothing below reacts) and goes away on OK.
class MessageBoxLayer : public LayerColor {
  public:
    static constexpr int kZOrder = 100000;  // above every dialog of the game
    static constexpr const char* kName = "stage.messagebox";

    static MessageBoxLayer* create(const std::string& title, const std::string& message);
    // The desktop presenter: adds a box to the running scene (logged and skipped without one).
    static void present(const std::string& title, const std::string& message);

    bool initWithText(const std::string& title, const std::string& message);
    Label* getTitleLabel() const { return _title; }
    Label* getMessageLabel() const { return _message; }
    MenuItemSprite* getOkItem() const { return _ok; }
    void dismiss();  // removed at the next frame, not inside the event that asked for it

  private:
    MessageBoxLayer() = default;
    MenuItemSprite* _makeOk(const std::string& font, float fontSize);
    void _layout(const Size& panelSize);
    void _blockTouches();

    Label* _title = nullptr;
    Label* _message = nullptr;
    MenuItemSprite* _ok = nullptr;
    bool _dismissing = false;
};

}  // namespace stage
