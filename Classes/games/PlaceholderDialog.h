#pragma once

#include <string>

#include "dialogs/DialogInterface.h"

// Stands in for a dialog the game routes to before that dialog exists: a dimmed screen with its
// caption, closed by a tap anywhere (and, for a celebration, on its own after a while). Closing runs
// the dismiss callback once.
class PlaceholderDialog : public DialogInterface {
  public:
    // autoClose 0: stays until tapped.
    static PlaceholderDialog* create(const std::string& caption, float autoClose);

    void layout(stage::Layer* content) override;
    void _dimiss() override;

    const std::string& getCaption() const { return _caption; }
    bool isClosing() const { return _closing; }

  protected:
    PlaceholderDialog() = default;

  private:
    std::string _caption;
    float _autoClose = 0;
    bool _closing = false;
};
