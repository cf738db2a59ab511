#pragma once

#include "dialogs/WinDialog.h"

// The win dialog at the end of a free-spin series, showing the series' total.
class WinDialogFS : public WinDialog {
  public:
    static WinDialogFS* create();

    void playEffects() override;

  protected:
    WinDialogFS() = default;
};
