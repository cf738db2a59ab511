/*
 * Adds long-press timing to a sprite menu item. Each press starts a repeating check that sums
 * frame times until the hold is long enough or the item is no longer selected. All the create
 * overloads end in _make, which turns their images and callbacks into one initialised item. The
 * click callback goes to the base class, while the long-press callback is kept here and called
 * from the check.
 */
#include "utils/comp/MenuItemEx.h"

#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const char* const kCheckKey = "_check";
const float kLongPressTime = 1.0f;
// Sums of 1/60 s frame times in float may fall a hair short of a whole second.
const float kHoldTolerance = 1e-4f;

}  // namespace

MenuItemEx* MenuItemEx::create(stage::Node* normal, stage::Node* selected, stage::Ref* target,
                               stage::SEL_MenuHandler clickSelector,
                               stage::SEL_MenuHandler longPressSelector) {
    return create(normal, selected, nullptr, target, clickSelector, longPressSelector);
}

MenuItemEx* MenuItemEx::create(stage::Node* normal, stage::Node* selected, stage::Node* disabled,
                               stage::Ref* target, stage::SEL_MenuHandler clickSelector,
                               stage::SEL_MenuHandler longPressSelector) {
    return _make(normal, selected, disabled, _bind(target, clickSelector), _bind(target, longPressSelector));
}

MenuItemEx* MenuItemEx::create(const std::string& imageName, const stage::ccMenuCallback& clickCallback,
                               const stage::ccMenuCallback& longPressCallback, bool fromFrame) {
    return _make(_image(imageName, fromFrame, false), _image(imageName, fromFrame, true),
                 _image(imageName, fromFrame, true), clickCallback, longPressCallback);
}

MenuItemEx* MenuItemEx::_make(stage::Node* normal, stage::Node* selected, stage::Node* disabled,
                              const stage::ccMenuCallback& clickCallback,
                              const stage::ccMenuCallback& longPressCallback) {
    auto* item = stage::makeAutoreleased(new MenuItemEx(), [&](MenuItemEx* i) {
        return i->initWithNormalSprite(normal, selected, disabled, clickCallback);
    });
    // The item is null when initialisation failed, so the callback is stored only on success.
    if (item) item->_longPressCallback = longPressCallback;
    return item;
}

stage::ccMenuCallback MenuItemEx::_bind(stage::Ref* target, stage::SEL_MenuHandler selector) {
    // The target is not retained: it owns the menu that owns this item.
    if (!target || !selector) return stage::ccMenuCallback();
    return [target, selector](stage::Ref* sender) { (target->*selector)(sender); };
}

// A sprite that could not be made is passed on as null, without the tint.
stage::Node* MenuItemEx::_image(const std::string& name, bool fromFrame, bool tinted) {
    stage::Sprite* sprite = Util::create(name, fromFrame);
    if (sprite && tinted) sprite->setColor(stage::Color3B(90, 90, 90));
    return sprite;
}

void MenuItemEx::selected() {
    // The base class goes first because _check gives up as soon as isSelected() is false.
    stage::MenuItemSprite::selected();
    _holdTime = 0.0f;
    // Scheduling the key again restarts it.
    schedule([this](float dt) { _check(dt); }, kCheckKey);
}

void MenuItemEx::_check(float dt) {
    if (!isSelected()) {
        _stopCheck();
        return;
    }
    _holdTime += dt;
    // A sum of 0.99995 passes, since 0.99995 + 0.0001 is above 1; a sum of 0.9998 waits for
    // another frame.
    if (_holdTime + kHoldTolerance < kLongPressTime) return;
    // Stopping before the call makes the callback run once per press. It also zeroes the hold
    // time, so getHoldTime() reads 0 inside the callback.
    _stopCheck();
    if (_longPressCallback) _longPressCallback(this);
}

void MenuItemEx::_stopCheck() {
    _holdTime = 0.0f;
    unschedule(kCheckKey);
}
