/*
 * Builds the notice from four sprites and turns the last one into the OK button. layout has to run
 * before setCallback, because it sets the _ok sprite that setCallback hands to the menu helper.
 */
#include "lobby/ConnectionRetryDialog.h"

#include "dialogs/DialogModal.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

ConnectionRetryDialog* ConnectionRetryDialog::create() {
    auto* dialog = new ConnectionRetryDialog();
    if (!dialog->init()) {
        // Not yet autoreleased here, so a failed dialog has to be deleted by hand.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void ConnectionRetryDialog::layout(stage::Layer* content) {
    const float top = kFIXED_HEIGHT;
    auto place = [content](const char* name, float x, float y) {
        stage::Sprite* sprite = Util::create(name, false);
        // An empty sprite stands in for a picture that could not be made, so the calls below and
        // _ok do not get a null pointer.
        if (!sprite) sprite = stage::Sprite::create();
        sprite->setPosition(x, y);
        content->addChild(sprite);
        return sprite;
    };
    place("img_dialog_bg_small.png", 939, top - 551);
    place("img_connection_title.png", 945.5f, top - 326.5f);
    place("img_connection_content.png", 939.5f, top - 525.5f);
    _ok = place("btn_connection_ok.png", 933.5f, top - 783);
}

void ConnectionRetryDialog::setCallback(const std::function<void()>& callback) {
    Util::cretaeMenuCustom(
        _ok,
        [callback](stage::Ref*) {
            Util::playEffect("sfx/button");
            if (callback) callback();
        },
        1.0f, getModal(), true, true);
}
