/*
 * Declares a dialog whose opener calls create first and then sets the amount through
 * getRewardLabel, since create takes no reward.
 */
#pragma once

#include <cstdint>

#include "dialogs/DialogInterface.h"

class BMFontEx;
namespace stage {
class MenuItemSprite;
}

// Celebrates the completed puzzle picture and counts up to its reward (already paid).
class PuzzleCompleteDialog : public DialogInterface {
  public:
    static PuzzleCompleteDialog* create();
    void layout(stage::Layer* content) override;

    BMFontEx* getRewardLabel() const { return _reward; }
    stage::MenuItemSprite* getCloseButton() const { return _close; }
    void _dimiss() override;
    bool isClosing() const { return _closing; }

  protected:
    PuzzleCompleteDialog() = default;

  private:
    // Made in layout and held by the content layer; this is only a pointer to it.
    BMFontEx* _reward = nullptr;
    stage::MenuItemSprite* _close = nullptr;
    bool _closing = false;
};
