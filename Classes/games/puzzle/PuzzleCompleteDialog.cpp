/*
 * Lays out a dialog with a counter that starts at 0 and a close button. layout makes both, so
 * their getters return null until it has run; whoever opens the dialog then sets the reward on the
 * label.
 */
#include "games/puzzle/PuzzleCompleteDialog.h"

#include "dialogs/MoneyRainLayer.h"
#include "games/side/SideLayout.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

PuzzleCompleteDialog* PuzzleCompleteDialog::create() {
    auto* dialog = new PuzzleCompleteDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void PuzzleCompleteDialog::layout(stage::Layer* content) {
    // The rain is optional: without it the dialog still opens. It is added to the dialog itself,
    // not to content.
    if (MoneyRainLayer* rain = MoneyRainLayer::create()) addChild(rain);
    SideLayout::place(content, "img_dialog_bg_small.png", 939, 551);
    SideLayout::place(content, "img_Congratulations_title.png", 944, 327.5f);
    SideLayout::place(content, "img_puzzleComplete_content.png", 937.35f, 510.5f);
    // Counts up from 0: the counter never counts down, and many rewards are below 5,000.
    _reward = BMFontEx::create(0, "fnt-bwin.fnt", true);
    _reward->setPosition(933, kFIXED_HEIGHT - 696.5f);
    content->addChild(_reward);
    stage::MenuItemSprite* close = Util::cretaeMenuItem(
        "btn_close.png",
        [this](stage::Ref*) {
            Util::playEffect("sfx/button");
            _dimiss();
        },
        false);
    close->setPosition(1466.5f, kFIXED_HEIGHT - 306.5f);
    close->setName("close");
    _close = close;
    stage::Menu* menu = stage::Menu::create(close, nullptr);
    menu->setPosition(0, 0);
    content->addChild(menu);
}

void PuzzleCompleteDialog::_dimiss() {
    // A second tap while the dialog is closing ends here, so the base class's closing runs once.
    if (_closing) return;
    _closing = true;
    DialogInterface::_dimiss();
}
