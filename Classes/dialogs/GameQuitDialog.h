#pragma once

#include <functional>
#include <string>

#include "dialogs/DialogInterface.h"

namespace stage {
class Sprite;
}

// "Do you really want to quit?": cancel closes it, quit calls the owner once. No close button.
class GameQuitDialog : public DialogInterface {
  public:
    using Callback = std::function<void()>;

    static GameQuitDialog* create();

    void layout(stage::Layer* content) override;
    // Makes the quit button call back; a second tap does nothing.
    void setQuitCallback(const Callback& callback);
    // Replaces the picture of the question (the lobby asks about the whole game).
    void setContentImage(const std::string& image);

    stage::Sprite* getContent() const { return _contentImage; }
    stage::Sprite* getQuitButton() const { return _quit; }
    stage::Sprite* getCancelButton() const { return _cancel; }

  protected:
    GameQuitDialog() = default;

  private:
    stage::Sprite* _contentImage = nullptr;  // in the content layer
    stage::Sprite* _quit = nullptr;          // in the content layer
    stage::Sprite* _cancel = nullptr;        // in the content layer
    bool _quitting = false;
};
