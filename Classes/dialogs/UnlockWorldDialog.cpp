/*
 * Shows an unlock level and a gem price on one image, and passes a tap on the unlock button to the
 * owner. layout must have run before prepare or setUnlockButtonCallback, because both use nodes it
 * creates.
 */
#include "dialogs/UnlockWorldDialog.h"

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kTextSize = 40;

stage::Label* numberLabel(stage::Sprite* context, float x, float fromTop) {
    stage::Label* label = stage::Label::createWithSystemFont("", "arial.ttf", kTextSize);
    // Turns a distance from the image's top edge into a y from its bottom: in an image 600 high,
    // 289.5 becomes 310.5.
    label->setPosition(x, context->getContentSize().height - fromTop);
    context->addChild(label);
    return label;
}

}  // namespace

UnlockWorldDialog* UnlockWorldDialog::create() {
    return stage::makeAutoreleased(new UnlockWorldDialog(), &UnlockWorldDialog::init);
}

void UnlockWorldDialog::layout(stage::Layer* content) {
    DialogParts::image(content, "img_dialog_bg_small.png", 960, 640);
    DialogParts::image(content, "img_unlockworld_title.png", 965, 420);
    stage::Sprite* context = DialogParts::image(content, "img_unlockworld_context.png", 963.5f, 652);
    _level = numberLabel(context, 358.5f, 289.5f);
    _level->setTextColor(stage::Color4B(250, 120, 0, 255));
    _gems = numberLabel(context, 556.5f, 291.5f);
    DialogParts::button(content, _modal, "btn_close.png", 1489.5f, 378.5f, 2, [this]() { _dimiss(); });
    _unlock = DialogParts::image(content, "btn_unlock.png", 961.5f, 894);
}

void UnlockWorldDialog::prepare(int level, int64_t gems) {
    _level->setString(Util::int2Str(level));
    _gems->setString(Util::int2Str(gems));
}

void UnlockWorldDialog::setUnlockButtonCallback(const Callback& callback) {
    DialogParts::makeButton(_unlock, _modal, 1, [this, callback]() {
        // The owner charges gems for this: a second tap before the dialog has gone must not.
        if (_unlocked) return;
        // Set before the callback runs, so a tap arriving during it is ignored too. It is never
        // reset: one dialog serves one unlock.
        _unlocked = true;
        if (callback) callback();
    });
}
