/*
 * Offers to end the lobby's spin-bonus wait for gems. layout builds the art and the buttons; try
 * again charges through _charge, runs the owner's callback and closes, while next time just
 * closes. Without a callback, or when the gems cannot be taken, the store opens and this dialog
 * stays up. _closing is the shared guard: _dimiss sets it once, and menuTryAgain reads it before
 * charging.
 */
#include "dialogs/SpeedupDialog.h"

#include "data/DataCenter.h"
#include "dialogs/DialogModal.h"
#include "dialogs/StoreDialog.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

constexpr float kCentreX = 960.0f;
constexpr float kButtonHit = 2.0f;
// The lobby's spin-bonus countdown; a stored start of 0 counts as finished.
const char* const kSpinBonusKey = "sbt";

float fromTop(float d) {
    return kFIXED_HEIGHT - d;
}

}  // namespace

SpeedupDialog* SpeedupDialog::create() {
    // Until autorelease the object belongs to this method, so a failed init has to delete it here.
    auto* dialog = new SpeedupDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void SpeedupDialog::layout(stage::Layer* content) {
    stage::Sprite* background = Util::create("img_dialog_bg_small.png", false);
    background->setPosition(kCentreX, kFIXED_HEIGHT / 2);
    content->addChild(background);
    stage::Sprite* title = Util::create("img_speedup_title.png", false);
    title->setPosition(kCentreX, fromTop(425.0f));
    content->addChild(title);
    stage::Sprite* text = Util::create("img_speedup_content.png", false);
    text->setPosition(kCentreX, fromTop(610.0f));
    content->addChild(text);

    _close = Util::cretaeMenuCustom(
        "btn_close.png", [this](stage::Ref* s) { menuClose(s); }, kButtonHit, _modal, false);
    _close->setPosition(1470.0f, fromTop(380.0f));
    _close->setVisible(false);
    content->addChild(_close);
    _nextTime = Util::cretaeMenuCustom(
        "btn_next_time.png", [this](stage::Ref* s) { menuNextTime(s); }, kButtonHit, _modal, false);
    _nextTime->setPosition(760.0f, fromTop(830.0f));
    content->addChild(_nextTime);
    _tryAgain = Util::cretaeMenuCustom(
        "btn_try_again.png", [this](stage::Ref* s) { menuTryAgain(s); }, kButtonHit, _modal, false);
    _tryAgain->setPosition(1160.0f, fromTop(830.0f));
    content->addChild(_tryAgain);
}

void SpeedupDialog::setBuySuccessCallback(const std::function<void()>& callback) {
    _buySuccess = callback;
}

void SpeedupDialog::menuNextTime(stage::Ref*) {
    _dimiss();
    Util::playEffect("sfx/button");
}

void SpeedupDialog::menuClose(stage::Ref*) {
    Util::playEffect("sfx/button");
    _dimiss();
}

void SpeedupDialog::menuTryAgain(stage::Ref*) {
    Util::playEffect("sfx/button");
    // A tap that lands after the dialog has begun to close would otherwise take the price a second
    // time.
    if (_closing) return;
    // Without a callback nothing would be sped up, so nothing is charged.
    if (!_buySuccess) stage::log("speedup without a target");
    if (_buySuccess && _charge()) {
        _buySuccess();
        _dimiss();
        return;
    }
    _openStore();
}

bool SpeedupDialog::_charge() {
    DataCenter* centre = DataCenter::sharedCenter();
    if (!centre->subGems(kPrice, true)) return false;
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    // Written only once the gems are taken, so a refused charge leaves the stored countdown as it
    // was.
    defaults->setStringForKey(kSpinBonusKey, "0");
    defaults->flush();
    return true;
}

void SpeedupDialog::_openStore() {
    StoreDialog* store = StoreDialog::create(StoreDialog::kGemsTab);
    // One z-order above this dialog in the same parent, so that the store covers it; with no
    // parent the store becomes this dialog's own child.
    if (stage::Node* parent = getParent()) {
        parent->addChild(store, getLocalZOrder() + 1);
    } else {
        addChild(store);
    }
}

void SpeedupDialog::_dimiss() {
    if (_closing) return;
    // Set before the base class closes, so a further call returns at the check above.
    _closing = true;
    DialogInterface::_dimiss();
}
