#pragma once

#include "dialogs/DialogInterface.h"

class BMFontEx;
namespace stage {
class MenuItemSprite;
}

// Explains the first puzzle piece ever collected: how many pieces there are and how many are in.
class PuzzleDialog : public DialogInterface {
  public:
    static PuzzleDialog* create(int collected, int total);
    void layout(stage::Layer* content) override;
    // Closes once, however many of its buttons are tapped.
    void _dimiss() override;

    BMFontEx* getCollectedLabel() const { return _collected; }
    BMFontEx* getTotalLabel() const { return _total; }
    stage::MenuItemSprite* getOkButton() const { return _ok; }
    bool isClosing() const { return _closing; }

  protected:
    PuzzleDialog() = default;

  private:
    BMFontEx* _collected = nullptr;
    BMFontEx* _total = nullptr;
    stage::MenuItemSprite* _ok = nullptr;
    bool _closing = false;
};
