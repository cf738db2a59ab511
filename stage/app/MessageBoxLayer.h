#pragma once

#include <string>

#include "stage/scene/LayerColor.h"

namespace stage {

class Label;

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
    Label* getOkLabel() const { return _ok; }
    bool isOkHit(const Vec2& worldPoint) const;  // the OK button's area, a little larger than its text
    void dismiss();                              // removed after the current event

  private:
    MessageBoxLayer() = default;
    void _layout(const Size& panelSize);
    void _listen();

    Label* _title = nullptr;
    Label* _message = nullptr;
    Label* _ok = nullptr;
    bool _dismissing = false;
};

}  // namespace stage
