/*
 * Builds the panel shown after a failed download, with a drawn message for the network case and a
 * text label for a damaged package.
 */
#include "dialogs/ConnectionErrorDialog.h"

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

constexpr float kTextSize = 44;

}  // namespace

ConnectionErrorDialog* ConnectionErrorDialog::create(bool packageDamaged) {
    auto* dialog = new ConnectionErrorDialog();
    // Set before init, so that the flag is in place whenever layout() chooses the message.
    dialog->_damaged = packageDamaged;
    return stage::makeAutoreleased(dialog, &ConnectionErrorDialog::init);
}

void ConnectionErrorDialog::layout(stage::Layer* content) {
    DialogParts::smallPanel(content);
    DialogParts::image(content, "img_connection_title.png", 945.5f, 326.5f);
    if (_damaged) {
        stage::Label* text = stage::Label::createWithSystemFont(kDamagedText, "arial.ttf", kTextSize);
        text->setAlignment(stage::TextHAlignment::CENTER);
        // Label positions count from the bottom, so this is 525.5 below the top, level with the
        // image in the other branch.
        text->setPosition(939.5f, kFIXED_HEIGHT - 525.5f);
        content->addChild(text);
    } else {
        DialogParts::image(content, "img_connection_content.png", 939.5f, 525.5f);
    }
    // The callback is looked up at the press, so it may be set or replaced after the layout.
    _ok = DialogParts::button(content, _modal, "btn_connection_ok.png", 933.5f, 783, 1, [this]() {
        if (_callback) _callback();
    });
}

void ConnectionErrorDialog::setCallback(const Callback& callback) {
    _callback = callback;
}
