#pragma once

#include <cstdint>

#include "dialogs/DialogInterface.h"

class BMFontEx;

// Celebrates the completed puzzle picture and counts up to its reward (already paid).
class PuzzleCompleteDialog : public DialogInterface {
  public:
    static PuzzleCompleteDialog* create();
    void layout(stage::Layer* content) override;

    BMFontEx* getRewardLabel() const { return _reward; }

  protected:
    PuzzleCompleteDialog() = default;

  private:
    BMFontEx* _reward = nullptr;
};
