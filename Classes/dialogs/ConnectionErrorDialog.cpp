/*
 * Lays out a small panel with a title, a message picture and one OK button, whose tap runs the
 * callback the owner has set.
 */
#include "dialogs/ConnectionErrorDialog.h"

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"

ConnectionErrorDialog* ConnectionErrorDialog::create() {
    return stage::makeAutoreleased(new ConnectionErrorDialog(), &ConnectionErrorDialog::init);
}

void ConnectionErrorDialog::layout(stage::Layer* content) {
    DialogParts::smallPanel(content);
    DialogParts::image(content, "img_connection_title.png", 945.5f, 326.5f);
    DialogParts::image(content, "img_connection_content.png", 939.5f, 525.5f);
    _ok = DialogParts::button(content, _modal, "btn_connection_ok.png", 933.5f, 783, 1, [this]() {
        // Looked up at tap time, because layout runs inside create, before the owner can call
        // setCallback.
        if (_callback) _callback();
    });
}

void ConnectionErrorDialog::setCallback(const Callback& callback) {
    _callback = callback;
}
