/*
 * Asks a question with a cancel and a quit button on the small panel. Cancel works from the start,
 * through the base class's exit; quit is a plain picture until setQuitCallback turns it into a
 * button.
 */
#include "dialogs/GameQuitDialog.h"

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kButtonsFromTop = 768.5f;

}  // namespace

GameQuitDialog* GameQuitDialog::create() {
    return stage::makeAutoreleased(new GameQuitDialog(), &GameQuitDialog::init);
}

void GameQuitDialog::layout(stage::Layer* content) {
    DialogParts::smallPanel(content);
    DialogParts::image(content, "img_gamequit_title.png", 962.5f, 331);
    _contentImage = DialogParts::image(content, "img_gamequit_content.png", 975, 549.5f);
    _cancel = DialogParts::button(content, _modal, "btn_cancel.png", 706, kButtonsFromTop, 1,
                                  [this]() { _dimiss(); });
    _quit = DialogParts::image(content, "btn_quit.png", 1209, kButtonsFromTop);
}

void GameQuitDialog::setQuitCallback(const Callback& callback) {
    DialogParts::makeButton(_quit, _modal, 1, [this, callback]() {
        // The flag belongs to the dialog and is not reset, so setting another callback after a tap
        // does not arm the button again. The dialog stays open unless the callback closes it.
        if (_quitting) return;
        _quitting = true;
        if (callback) callback();
    });
}

void GameQuitDialog::setContentImage(const std::string& image) {
    _contentImage->setTexture(image);
}
