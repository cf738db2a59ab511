/*
 * Builds the win panel and starts its sounds. The amount shows 1000 until the caller replaces it.
 */
#include "dialogs/WinDialog.h"

#include "dialogs/DialogParts.h"
#include "dialogs/MoneyRainLayer.h"
#include "stage/base/Create.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

WinDialog* WinDialog::create() {
    return stage::makeAutoreleased(new WinDialog(), &WinDialog::init);
}

void WinDialog::playEffects() {
    Util::playEffect("congrats");
    Util::playEffect("win");
}

void WinDialog::layout(stage::Layer* content) {
    // A virtual call: create constructs the object fully before init, so a subclass's sounds play
    // here.
    playEffects();
    DialogParts::smallPanel(content);
    DialogParts::image(content, "img_Congratulations_title.png", 944, 327.5f);
    DialogParts::image(content, "img_win_des1.png", 927, 465);
    DialogParts::image(content, "img_win_des2.png", 929, 800);
    _amount = BMFontEx::create(kSampleAmount, "fnt-bwin.fnt", true);
    // Added without DialogParts, so the distance from the top is flipped to a y by hand.
    _amount->setPosition(930.5f, kFIXED_HEIGHT - 616.5f);
    content->addChild(_amount);
    _close = DialogParts::closeItem(
        content, 1466.5f, 306.5f, [this]() { _dimiss(); }, true);
    content->addChild(MoneyRainLayer::create());
}
