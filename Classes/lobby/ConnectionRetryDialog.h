#pragma once

#include <functional>

#include "dialogs/DialogInterface.h"

namespace stage {
class Sprite;
}

// The connection-error notice a loading scene shows when a package could not be downloaded: panel,
// title, text and an OK button that calls the owner's callback (the dialog does not close itself).
// Stands in for the dialogs area's connection-error dialog until that exists.
class ConnectionRetryDialog : public DialogInterface {
  public:
    static ConnectionRetryDialog* create();
    void layout(stage::Layer* content) override;
    void setCallback(const std::function<void()>& callback);
    stage::Sprite* getOkButton() const { return _ok; }

  private:
    ConnectionRetryDialog() = default;
    stage::Sprite* _ok = nullptr;
};
