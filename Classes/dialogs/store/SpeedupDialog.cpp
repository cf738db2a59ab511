/*
 * Sells the end of the spin-bonus wait and leaves the visible result to a callback. layout notes
 * when the wait started, and that value becomes part of the key under which _charge books the
 * gems. menuTryAgain acts on the outcome: paid runs the callback and closes, too few gems opens
 * the store, and a refusal leaves the dialog open. The callback has to be set before the button is
 * pressed for anything to be charged.
 */
#include "dialogs/store/SpeedupDialog.h"

#include "data/DataCenter.h"
#include "data/LedgerChange.h"
#include "dialogs/DialogModal.h"
#include "dialogs/store/StoreDialog.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

constexpr float kCentreX = 960.0f;
constexpr float kButtonHit = 2.0f;
// The lobby's spin-bonus countdown; a stored start of 0 counts as finished.
const char* const kSpinBonusKey = "sbt";

}  // namespace

SpeedupDialog* SpeedupDialog::create() {
    return stage::makeAutoreleased(new SpeedupDialog(), &SpeedupDialog::init);
}

void SpeedupDialog::layout(stage::Layer* content) {
    // The wait this dialog was opened for; it keys the charge.
    _waitStarted = stage::UserDefault::getInstance()->getStringForKey(kSpinBonusKey, "0");
    stage::Sprite* background = Util::create("img_dialog_bg_small.png", false);
    background->setPosition(kCentreX, kFIXED_HEIGHT / 2);
    content->addChild(background);
    stage::Sprite* title = Util::create("img_speedup_title.png", false);
    title->setPosition(kCentreX, Util::fromTop(425.0f));
    content->addChild(title);
    stage::Sprite* text = Util::create("img_speedup_content.png", false);
    text->setPosition(kCentreX, Util::fromTop(610.0f));
    content->addChild(text);

    _close = Util::cretaeMenuCustom(
        "btn_close.png", [this](stage::Ref* s) { menuClose(s); }, kButtonHit, _modal, false);
    _close->setPosition(1470.0f, Util::fromTop(380.0f));
    // Wired like the others but hidden, which leaves the next-time button as the visible way to
    // decline.
    _close->setVisible(false);
    content->addChild(_close);
    _nextTime = Util::cretaeMenuCustom(
        "btn_next_time.png", [this](stage::Ref* s) { menuNextTime(s); }, kButtonHit, _modal, false);
    _nextTime->setPosition(760.0f, Util::fromTop(830.0f));
    content->addChild(_nextTime);
    _tryAgain = Util::cretaeMenuCustom(
        "btn_try_again.png", [this](stage::Ref* s) { menuTryAgain(s); }, kButtonHit, _modal, false);
    _tryAgain->setPosition(1160.0f, Util::fromTop(830.0f));
    content->addChild(_tryAgain);
}

void SpeedupDialog::setBuySuccessCallback(const std::function<void()>& callback) {
    // An empty function counts as no callback: menuTryAgain then opens the store and charges
    // nothing.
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
    // A press while the dialog is closing must stop here. The charge would come back as a
    // duplicate, which counts as paid, and the callback would run a second time.
    if (isDismissing()) return;
    // Without a callback nothing would be sped up, so nothing is charged.
    if (!_buySuccess) {
        stage::log("speedup without a target");
        _openStore();
        return;
    }
    const Charge charge = _charge();
    if (charge == Charge::Paid) {
        // Runs while the dialog is still open, and only after the charge has gone through.
        _buySuccess();
        _dimiss();
        return;
    }
    // A refused charge falls through, so the dialog stays and the player can press again.
    if (charge == Charge::TooFewGems) _openStore();
}

SpeedupDialog::Charge SpeedupDialog::_charge() {
    // One wait is sped up once: its start time keys the change, so a second dialog over the same
    // wait charges nothing more.
    LedgerChange change;
    change.reason = "speedup";
    // A wait stored as started at 1000 gives the key "speedup:1000"; the next wait has another
    // start, so it can be charged anew.
    change.key = "speedup:" + _waitStarted;
    // Negative because the change is added to the balance: a speed-up takes 2 gems.
    change.gems = -kPrice;
    // Part of the same change as the price, so the gems can't go without the countdown being
    // stored as finished.
    change.defaults = {{kSpinBonusKey, "0"}};
    change.push = true;
    switch (DataCenter::sharedCenter()->applyChange(change)) {
        case ChangeStatus::Applied:
        // This wait was already paid for. No gems go this time, but the result is still Paid, so
        // the callback runs and the dialog closes.
        case ChangeStatus::Duplicate:
            return Charge::Paid;
        case ChangeStatus::Insufficient:
            return Charge::TooFewGems;
        default:
            stage::log("speedup not charged");
            return Charge::Refused;
    }
}

void SpeedupDialog::_openStore() {
    StoreDialog* store = StoreDialog::create(StoreDialog::kGemsTab);
    // As a sibling one z higher, the store covers this dialog and doesn't depend on it staying
    // open. Without a parent the store becomes a child and goes away with the dialog.
    if (stage::Node* parent = getParent()) {
        parent->addChild(store, getLocalZOrder() + 1);
    } else {
        addChild(store);
    }
}
