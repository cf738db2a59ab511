#pragma once

#include "dialogs/DialogInterface.h"

class BMFontEx;
namespace stage {
class MenuItemSprite;
}

// The congratulation for a bonus or double-up result: the amount won, already paid by the game, over
// a coin rain. The caller sets the amount with getAmount()->update2Value after creating it.
class WinDialog : public DialogInterface {
  public:
    static constexpr int64_t kSampleAmount = 1000;

    static WinDialog* create();

    void layout(stage::Layer* content) override;
    // The sounds of the dialog as it opens.
    virtual void playEffects();

    BMFontEx* getAmount() const { return _amount; }
    stage::MenuItemSprite* getCloseButton() const { return _close; }

  protected:
    WinDialog() = default;

  private:
    BMFontEx* _amount = nullptr;              // in the content layer
    stage::MenuItemSprite* _close = nullptr;  // in the content layer's menu
};
