/*
 * Builds a full-window layer of items and runs a one-touch state machine over them. A touch that
 * begins on a usable item starts tracking and highlights it; moves shift the highlight to whatever
 * item is now under the finger; the end clears the highlight and may activate the item, while a
 * cancel only clears it. The highlighted item is held with a reference, and each change of it goes
 * through select() so that the count stays balanced. Leaving the stage in mid-touch is handled as
 * a cancel.
 */
#include "stage/ui/Menu.h"

#include <cstdarg>

#include "stage/base/Create.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/scene/Director.h"
#include "stage/ui/MenuItem.h"

namespace stage {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // The list is read as MenuItem* until the first null, so the terminator is required and
    // anything after it is ignored. A null first argument gives an empty menu.
    for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return makeAutoreleased(new Menu(), [&](Menu* menu) { return menu->initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));  // the classic default; screens place it themselves
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) addChild(item);

    _listener = EventListenerTouchOneByOne::create();
    // Swallowing applies to touches that onTouchBegan accepts; when it returns false, the touch
    // goes on to other listeners.
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    _listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    _listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

Menu::~Menu() {
    // Balances the retain made in select() if the menu dies with an item still highlighted.
    if (_selectedItem) _selectedItem->release();
}

void Menu::addChild(Node* child) {
    Layer::addChild(child);
}
void Menu::addChild(Node* child, int localZOrder) {
    Layer::addChild(child, localZOrder);
}
void Menu::addChild(Node* child, int localZOrder, int tag) {
    Layer::addChild(child, localZOrder, tag);
}

void Menu::onExit() {
    // Drops the highlight and the tracking flag before leaving, so that the menu can accept a new
    // touch if it is entered again. Passing null is fine because the handler does not use its
    // argument.
    if (_tracking) onTouchCancelled(nullptr);
    Layer::onExit();
}

// Walks up from the node itself to the root; one hidden node on the way is enough to fail.
bool Menu::isShownWithAncestors(const Node* node) const {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const std::vector<Node*>& children = getChildren();
    // Front-most first: the reverse of drawing order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not menu items are skipped, so decorations can be added to the menu
        // without blocking the items behind them.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(touch->getLocation()))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == _selectedItem) return;
    // Retain the new item before releasing the old one, and store it last; a null argument just
    // drops the held reference.
    if (item) item->retain();
    if (_selectedItem) _selectedItem->release();
    _selectedItem = item;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one finger is tracked, a second one is refused, since there is a single _selectedItem
    // to follow.
    if (_tracking || !_enabled || !isRunning() || !isShownWithAncestors(this)) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _tracking = true;
    select(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* current = itemForTouch(touch);
    // Still on the same item, or still on none. Sliding off every item makes current null, which
    // clears the highlight but keeps tracking, so sliding onto an item again highlights it.
    if (current == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    select(current);
    if (_selectedItem) _selectedItem->selected();
}

void Menu::onTouchEnded(Touch*) {
    _tracking = false;
    MenuItem* item = _selectedItem;
    if (!item) return;
    // select(nullptr) gives up the menu's reference, so this guard keeps the item alive through
    // the calls below. Activation comes last because its callback may remove this menu.
    RefGuard keep(item);
    select(nullptr);
    item->unselected();
    // Hidden or disabled since the press (a long press that changed the button): no click.
    if (item->isEnabled() && item->getParent() == this && isShownWithAncestors(item)) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    _tracking = false;
    MenuItem* item = _selectedItem;
    if (!item) return;
    RefGuard keep(item);
    select(nullptr);
    item->unselected();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between items. With heights 40 and 20 and
    // padding 5 the total is 65, so y starts at 32.5 and the centres land at 12.5 and -22.5.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // Same scheme from left to right: widths 30 and 50 with padding 10 total 90, so x starts at
    // -45 and the centres are -30 and 20.
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace stage
