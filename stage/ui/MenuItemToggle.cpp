/*
 * Presents a list of items as one button that shows a single item at a time. The list holds a
 * reference to each item, and setSelectedIndex() swaps which of them is the child. Activation
 * advances the index and then runs the toggle's own callback; highlight calls go to the shown
 * item, and enabling goes to all of them.
 */
#include "stage/ui/MenuItemToggle.h"
#include "stage/base/Create.h"

#include <cstdarg>

namespace stage {

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = makeAutoreleased(new MenuItemToggle(),
                                    [&](MenuItemToggle* t) { return t->initWithCallback(callback); });
    if (!toggle) return nullptr;
    toggle->setCascadeColorEnabled(true);
    toggle->setCascadeOpacityEnabled(true);
    // Fill the list before choosing an index, since setSelectedIndex() does nothing on an empty
    // list.
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    return toggle;
}

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback, MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
    va_end(args);
    return createWithCallback(callback, items);
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : _items) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // Items that are not shown have no parent here to keep them alive, so the list needs its own
    // reference.
    item->retain();
    _items.push_back(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _index < _items.size() ? _items[_index] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (_items.empty()) return;
    // Past the end means the last item: index 7 of 3 items becomes 2.
    if (index >= _items.size()) index = static_cast<unsigned>(_items.size() - 1);
    if (MenuItem* shown = getSelectedItem()) {
        // No cleanup, because the item stays in the list and may be shown again. The parent check
        // covers the first call, when nothing has been added yet.
        if (shown->getParent() == this) removeChild(shown, false);
    }
    _index = index;
    MenuItem* item = _items[_index];
    addChild(item);
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(Vec2(0, 0));
    // Hit testing uses the toggle's own box, so it follows the shown item's size.
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!_enabled || _items.empty()) return;
    // Advance first so that the callback reads the new state; with 2 items, index 1 wraps to 0.
    // The shown item's own callback is not run.
    setSelectedIndex(static_cast<unsigned>((_index + 1) % _items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so they are in the right state when their turn comes.
    for (MenuItem* item : _items) item->setEnabled(enabled);
}

}  // namespace stage
