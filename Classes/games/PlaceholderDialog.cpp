/*
 * Shows a caption that a tap or an optional timer can close, both through _dimiss, where a flag
 * lets only the first reach the base class.
 */
#include "games/PlaceholderDialog.h"

#include "dialogs/DialogModal.h"
#include "stage/base/Log.h"
#include "stage/labels/Label.h"
#include "utils/Util.h"

namespace {
constexpr float kCaptionSize = 72.f;
}

PlaceholderDialog* PlaceholderDialog::create(const std::string& caption, float autoClose) {
    auto* dialog = new PlaceholderDialog();
    // Caption and delay are stored before init, because layout reads both.
    dialog->_caption = caption;
    dialog->_autoClose = autoClose;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void PlaceholderDialog::layout(stage::Layer* content) {
    stage::Label* label = stage::Label::createWithTTF(_caption, "arial.ttf", kCaptionSize);
    label->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    content->addChild(label);
    _modal->tapCallback = [this] { _dimiss(); };
    // The key lets _dimiss cancel the timer when a tap comes first.
    if (_autoClose > 0) scheduleOnce([this](float) { _dimiss(); }, _autoClose, "placeholder_close");
    stage::log("dialog: %s", _caption.c_str());
}

void PlaceholderDialog::_dimiss() {
    // Set before the base call, so a repeated or nested close does nothing.
    if (_closing) return;
    _closing = true;
    unschedule("placeholder_close");
    DialogInterface::_dimiss();
}
