/*
 * Implements the basic clickable item: a callback, enabled and selected flags, and a hit test over
 * the content box. A target with a member function is wrapped into the same callback slot, so
 * activate() has one path for both styles.
 */
#include "stage/ui/MenuItem.h"
#include "stage/base/Create.h"

namespace stage {

MenuItem* MenuItem::create() {
    return create(ccMenuCallback());
}

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    return makeAutoreleased(new MenuItem(), [&](MenuItem* item) { return item->initWithCallback(callback); });
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    MenuItem* item = create();
    if (item) item->setTarget(target, selector);
    return item;
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    return true;
}

// Replaces any earlier callback; if either argument is null, the item is left with none. The
// target must stay alive for as long as the item can be activated.
void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    // The target is not retained: it owns the menu that owns this item.
    _callback = (target && selector)
                    ? ccMenuCallback([target, selector](Ref* sender) { (target->*selector)(sender); })
                    : ccMenuCallback();
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    RefGuard keep(this);  // the callback may remove the menu
    // Runs a copy, so the callback may replace _callback while it is executing.
    ccMenuCallback callback = _callback;
    callback(this);
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

bool MenuItem::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    // Lower edges count and upper edges do not: a 100 wide box takes x from 0 to just under 100,
    // and an empty box takes nothing.
    return local.x >= 0 && local.y >= 0 && local.x < s.width && local.y < s.height;
}

}  // namespace stage
