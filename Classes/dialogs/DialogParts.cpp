/*
 * Places pictures, panels and buttons for the dialogs, turning a distance from the top into the
 * upward y of the layout area. Panels are pictures at fixed places. Buttons wrap the caller's
 * action so that the click sound comes first, then hand it to Util, which makes the touch control.
 */
#include "dialogs/DialogParts.h"

#include "dialogs/DialogModal.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"

namespace {

Util::SenderCallback withButtonSound(const DialogParts::Action& action) {
    // Holds its own copy of the action, so the caller's may go out of scope. An empty action
    // leaves a button that only plays the sound.
    return [action](stage::Ref*) {
        Util::playEffect("sfx/button");
        if (action) action();
    };
}

}  // namespace

stage::Sprite* DialogParts::image(stage::Node* parent, const std::string& name, float x, float fromTop) {
    stage::Sprite* sprite = Util::create(name, false);
    sprite->setPosition(x, kFIXED_HEIGHT - fromTop);
    parent->addChild(sprite);
    return sprite;
}

stage::Sprite* DialogParts::largePanel(stage::Node* parent) {
    return image(parent, "img_dialog_bg.png", 968.5f, 587.5f);
}

stage::Sprite* DialogParts::smallPanel(stage::Node* parent) {
    return image(parent, "img_dialog_bg_small.png", 939, 551);
}

stage::MenuItemSprite* DialogParts::closeItem(stage::Node* parent, float x, float fromTop,
                                              const Action& close, bool withSound) {
    // Without sound the action is called with no test for an empty one, so close must be set in
    // that case.
    Util::SenderCallback callback = withSound ? withButtonSound(close) : [close](stage::Ref*) { close(); };
    stage::MenuItemSprite* item = Util::cretaeMenuItem("btn_close.png", callback, false);
    item->setPosition(x, kFIXED_HEIGHT - fromTop);
    stage::Menu* menu = stage::Menu::create(item, nullptr);
    // With the menu at the parent's origin, the item's position counts directly in the parent's
    // coordinates.
    menu->setPosition(0, 0);
    parent->addChild(menu);
    return item;
}

stage::Sprite* DialogParts::button(stage::Node* parent, DialogModal* modal, const std::string& name, float x,
                                   float fromTop, float hitScale, const Action& action) {
    stage::Sprite* sprite = Util::cretaeMenuCustom(name, withButtonSound(action), hitScale, modal, false);
    sprite->setPosition(x, kFIXED_HEIGHT - fromTop);
    parent->addChild(sprite);
    return sprite;
}

void DialogParts::makeButton(stage::Sprite* sprite, DialogModal* modal, float hitScale,
                             const Action& action) {
    // The sprite keeps its place and parent; GameQuitDialog uses this to bring a picture it has
    // already laid out to life.
    Util::cretaeMenuCustom(sprite, withButtonSound(action), hitScale, modal, true, true);
}
