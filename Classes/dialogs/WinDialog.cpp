#include "dialogs/WinDialog.h"

#include "dialogs/MoneyRainLayer.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

void addImage(stage::Layer* content, const char* name, float x, float fromTop) {
    stage::Sprite* sprite = Util::create(name, false);
    sprite->setPosition(x, kFIXED_HEIGHT - fromTop);
    content->addChild(sprite);
}

}  // namespace

WinDialog* WinDialog::create() {
    return _make(new WinDialog());
}

void WinDialog::playEffects() {
    Util::playEffect("congrats");
    Util::playEffect("win");
}

void WinDialog::layout(stage::Layer* content) {
    playEffects();
    addImage(content, "img_dialog_bg_small.png", 939, 551);
    addImage(content, "img_Congratulations_title.png", 944, 327.5f);
    addImage(content, "img_win_des1.png", 927, 465);
    addImage(content, "img_win_des2.png", 929, 800);
    _amount = BMFontEx::create(kSampleAmount, "fnt-bwin.fnt", true);
    _amount->setPosition(930.5f, kFIXED_HEIGHT - 616.5f);
    content->addChild(_amount);
    _close = Util::cretaeMenuItem(
        "btn_close.png",
        [this](stage::Ref*) {
            Util::playEffect("sfx/button");
            _dimiss();
        },
        false);
    _close->setPosition(1466.5f, kFIXED_HEIGHT - 306.5f);
    stage::Menu* menu = stage::Menu::create(_close, nullptr);
    menu->setPosition(0, 0);
    content->addChild(menu);
    content->addChild(MoneyRainLayer::create());
}
