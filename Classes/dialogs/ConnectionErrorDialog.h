#pragma once

#include <functional>

#include "dialogs/DialogInterface.h"

namespace stage {
class Sprite;
}

// A download failed. The OK button calls the owner, which decides what follows (and closes the
// dialog); until the owner sets a callback it does nothing.
class ConnectionErrorDialog : public DialogInterface {
  public:
    using Callback = std::function<void()>;

    static ConnectionErrorDialog* create();

    void layout(stage::Layer* content) override;
    void setCallback(const Callback& callback);

    stage::Sprite* getOkButton() const { return _ok; }

  protected:
    ConnectionErrorDialog() = default;

  private:
    stage::Sprite* _ok = nullptr;  // in the content layer
    Callback _callback;
};
