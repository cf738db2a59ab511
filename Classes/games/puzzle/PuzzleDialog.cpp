/*
 * Builds a dialog showing two counts with "of" between them, and closes it from either of two
 * buttons. The labels are made in layout and filled by create, and both buttons end in _dimiss,
 * which lets only the first call through.
 */
#include "games/puzzle/PuzzleDialog.h"

#include "games/side/SideLayout.h"
#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

const float kOfSize = 44.0f;

}  // namespace

PuzzleDialog* PuzzleDialog::create(int collected, int total) {
    auto* dialog = stage::makeAutoreleased(new PuzzleDialog(), [](PuzzleDialog* d) { return d->init(); });
    if (!dialog) return nullptr;
    // The labels are written without a check, so layout() must have run by the time init()
    // returns.
    dialog->_collected->update2Value(collected, false);
    dialog->_total->update2Value(total, false);
    return dialog;
}

void PuzzleDialog::layout(stage::Layer* content) {
    SideLayout::place(content, "img_dialog_bg_small.png", 939, 551);
    SideLayout::place(content, "img_Congratulations_title.png", 944, 327.5f);
    SideLayout::place(content, "img_puzzle_content.png", 939.5f, 551);
    // Pieces in and pieces in all, beside the OK button, clear of the explanation's text.
    _collected = BMFontEx::create(0, "fnt-bwin.fnt", false);
    _collected->setPosition(1240, kFIXED_HEIGHT - 788);
    _collected->setScale(0.8f);
    content->addChild(_collected);
    _total = BMFontEx::create(0, "fnt-bwin.fnt", false);
    _total->setPosition(1370, kFIXED_HEIGHT - 788);
    _total->setScale(0.8f);
    content->addChild(_total);
    // Between the two counts, so that they read "1 of 7" and not "1   7".
    stage::Label* of = stage::Label::createWithTTF("of", "arial.ttf", kOfSize);
    // Halfway between the centres of the two counts, at x 1305; move it along with them.
    of->setPosition((1240 + 1370) / 2.0f, kFIXED_HEIGHT - 788);
    of->setName("of");
    content->addChild(of);

    // One handler serves both the close and the OK button, so a tap on each calls _dimiss twice.
    auto close = [this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _dimiss();
    };
    stage::MenuItemSprite* closeButton = Util::cretaeMenuItem("btn_close.png", close, false);
    closeButton->setPosition(1466.5f, kFIXED_HEIGHT - 306.5f);
    closeButton->setName("close");
    stage::MenuItemSprite* ok = Util::cretaeMenuItem("btn_connection_ok.png", close, false);
    ok->setPosition(940.5f, kFIXED_HEIGHT - 788);
    ok->setName("ok");
    _ok = ok;
    stage::Menu* menu = stage::Menu::create(closeButton, ok, nullptr);
    menu->setPosition(0, 0);
    content->addChild(menu);
}

void PuzzleDialog::_dimiss() {
    if (_closing) return;
    // Set before the base class starts closing, so a call made during the closing returns too. It
    // is not reset: a dialog closes once in its life.
    _closing = true;
    DialogInterface::_dimiss();
}
