#pragma once

#include <functional>

#include "dialogs/DialogInterface.h"

namespace stage {
class Sprite;
}

// A download failed: the network, or a package that arrived damaged (refused when unpacked), which
// says so instead of blaming the network. The OK button calls the owner, which decides what follows
// (and closes the dialog); until the owner sets a callback it does nothing.
class ConnectionErrorDialog : public DialogInterface {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* kDamagedText = "The download is damaged.\nRetry to download it again.";

    static ConnectionErrorDialog* create(bool packageDamaged = false);

    void layout(stage::Layer* content) override;
    void setCallback(const Callback& callback);

    stage::Sprite* getOkButton() const { return _ok; }
    bool saysDamaged() const { return _damaged; }

  protected:
    ConnectionErrorDialog() = default;

  private:
    stage::Sprite* _ok = nullptr;  // in the content layer
    bool _damaged = false;
    Callback _callback;
};
