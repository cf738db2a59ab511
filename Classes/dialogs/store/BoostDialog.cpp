/*
 * Drops down a panel for buying, choosing or cancelling a booster. One cancel button serves all
 * rows: _standIn puts it in the place of the booster in force and remembers the hidden button, so
 * that a later choice or a cancel can bring it back. Buying and cancelling run the owner's
 * callback and then close the panel, while a booster that can be paid for leaves it open. All ways
 * out go through dismiss, which folds the panel up and removes it.
 */
#include "dialogs/store/BoostDialog.h"

#include <iterator>
#include <string>

#include "data/BoosterRules.h"
#include "data/DataCenter.h"
#include "dialogs/DialogModal.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"
#include "stage/base/Integer.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"

namespace {

constexpr float kButtonX = 221.5f;
constexpr float kBuyFromTop = 93.0f;
// One button per booster on sale, the highest on top.
constexpr float kRowFromTop[] = {212.0f, 329.0f, 448.0f, 566.0f};
constexpr size_t kRows = std::size(BoosterRules::kMultipliers);
static_assert(std::size(kRowFromTop) == kRows, "one row per booster on sale");

// Reads the multipliers backwards, so the last one in the list gets the top row. With four rows,
// row 0 takes index 3 and row 3 takes index 0.
int rowMultiplier(size_t row) {
    return BoosterRules::kMultipliers[kRows - 1 - row];
}
constexpr float kMoveTime = 0.3f;
constexpr int kDialogZ = 11;
constexpr float kBelowTitle = 90.0f;
constexpr float kUnderBoostButtonX = 1290.0f;

}  // namespace

BoostDialog* BoostDialog::create(int current, const Callback& buy, const Callback& select,
                                 const Callback& cancel) {
    return stage::makeAutoreleased(new BoostDialog(current, buy, select, cancel), &BoostDialog::init);
}

BoostDialog::BoostDialog(int current, const Callback& buy, const Callback& select, const Callback& cancel)
    : _current(current), _buyCallback(buy), _selectCallback(select), _cancelCallback(cancel) {}

bool BoostDialog::init() {
    if (!stage::Node::init()) return false;
    _modal = DialogModal::create();
    // A tap reported by the modal layer closes the panel without running any of the owner's
    // callbacks.
    _modal->tapCallback = [this] { dismiss(); };
    addChild(_modal);

    _background = Util::create("bootst_bg.png", false);
    const stage::Size size = _background->getContentSize();
    setContentSize(size);
    // Anchored at the middle of the top edge, so scaling the height unrolls the panel downwards
    // from a fixed top.
    setAnchorPoint(stage::Vec2(0.5f, 1.0f));
    _background->setPosition(size.width / 2, size.height / 2);
    addChild(_background);
    _menu = stage::Menu::create();
    _menu->setPosition(0, 0);
    _background->addChild(_menu);
    _buildButtons(size.height);

    // Must come before show, which animates from the current scale.
    setScaleY(0.0f);
    show();
    return true;
}

void BoostDialog::_buildButtons(float h) {
    _buy = Util::cretaeMenuItem(
        "btn_buyboost.png", [this](stage::Ref* s) { menuBuy(s); }, false);
    _buy->setPosition(kButtonX, h - kBuyFromTop);
    _menu->addChild(_buy);
    for (size_t i = 0; i < kRows; ++i) {
        const std::string image = "btn_boost" + std::to_string(rowMultiplier(i)) + ".png";
        stage::MenuItem* button = Util::cretaeMenuItem(
            image, [this](stage::Ref* s) { menuBoost(s); }, false);
        button->setPosition(kButtonX, h - kRowFromTop[i]);
        // The select callback receives the button itself, and this lets it read the multiplier
        // from it.
        button->setUserObject(stage::Integer::create(rowMultiplier(i)));
        _menu->addChild(button);
        _boosts[i] = button;
    }
    _cancel = Util::cretaeMenuItem(
        "btn_cancelboost.png", [this](stage::Ref* s) { menuCancel(s); }, false);
    _cancel->setVisible(false);
    _menu->addChild(_cancel);
    // A current value that matches no row, such as 0 after a cancel, leaves every booster visible
    // and the cancel button hidden.
    if (stage::MenuItem* on = getBoostButton(_current)) _standIn(on);
}

stage::MenuItem* BoostDialog::getBoostButton(int multiplier) const {
    for (size_t i = 0; i < kRows; ++i)
        if (rowMultiplier(i) == multiplier) return _boosts[i];
    return nullptr;
}

// Finds the row by comparing pointers; 0 means the sender is not one of the booster buttons.
int BoostDialog::_multiplierOf(stage::Ref* sender) const {
    for (size_t i = 0; i < kRows; ++i)
        if (_boosts[i] == sender) return rowMultiplier(i);
    return 0;
}

// Overwrites _replaced without showing the former button again, so a caller that switches boosters
// must keep the old pointer first.
void BoostDialog::_standIn(stage::MenuItem* button) {
    button->setVisible(false);
    _cancel->setPosition(button->getPosition());
    _cancel->setVisible(true);
    _replaced = button;
}

void BoostDialog::placeIn(stage::Node* parent) {
    // With the anchor on the top edge, this y is where the panel's top sits: 90 below the top of
    // the design, moved by the screen's offset.
    setPosition(kUnderBoostButtonX, kFIXED_HEIGHT - kBelowTitle + Util::offsetY());
    parent->addChild(this, kDialogZ);
}

void BoostDialog::show() {
    runAction(stage::ScaleTo::create(kMoveTime, 1.0f, 1.0f));
}

void BoostDialog::dismiss() {
    // A tap on the modal layer can come while the panel is already folding; a second run would
    // restart the animation.
    if (_dismissing) return;
    _dismissing = true;
    // Stops further choices during the 0.3 s of folding.
    _menu->setEnabled(false);
    // Ends an opening that is still running, which would otherwise pull the scale back towards 1.
    stopAllActions();
    runAction(stage::Sequence::create(stage::ScaleTo::create(kMoveTime, 1.0f, 0.0f),
                                      stage::CallFunc::create([this] { removeFromParentAndCleanup(true); }),
                                      nullptr));
}

void BoostDialog::menuBuy(stage::Ref* sender) {
    Util::playEffect("sfx/button");
    if (_buyCallback) _buyCallback(sender);
    dismiss();
}

void BoostDialog::menuBoost(stage::Ref* sender) {
    Util::playEffect("sfx/button");
    const int multiplier = _multiplierOf(sender);
    auto* button = dynamic_cast<stage::MenuItem*>(sender);
    if (multiplier == 0 || !button) return;
    // With too few gems the press leads to the buy callback, and the booster in force stays as it
    // was. Having exactly the cost is enough.
    if (DataCenter::sharedCenter()->getGems() < BoosterRules::gemCost(multiplier)) {
        Util::playEffect("sfx/buyitnow");
        if (_buyCallback) _buyCallback(sender);
        dismiss();
        return;
    }
    // Kept before _standIn replaces it, so the previous booster's button can return below.
    stage::MenuItem* before = _replaced;
    _standIn(button);
    _current = multiplier;
    if (_selectCallback) _selectCallback(sender);
    // Showing the button just chosen would put it in the same place as the cancel button, hence
    // the comparison.
    if (before && before != button) before->setVisible(true);
}

void BoostDialog::menuCancel(stage::Ref* sender) {
    Util::playEffect("sfx/button");
    _cancel->setVisible(false);
    // The booster button returns to the place the cancel button held, and clearing _replaced
    // records that none is in force.
    if (_replaced) _replaced->setVisible(true);
    _replaced = nullptr;
    _current = 0;
    if (_cancelCallback) _cancelCallback(sender);
    dismiss();
}
