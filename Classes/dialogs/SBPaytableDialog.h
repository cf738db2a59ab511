#pragma once

#include "dialogs/DialogInterface.h"

// The pay table of the lobby's small slot machine: one page.
class SBPaytableDialog : public DialogInterface {
  public:
    static SBPaytableDialog* create();

    void layout(stage::Layer* content) override;

  protected:
    SBPaytableDialog() = default;
};
