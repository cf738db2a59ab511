/*
 * Keeps up to three child nodes, one per state, and makes just one of them visible. Each image
 * change goes through replaceImage(), and each change of the pressed or enabled flag first updates
 * the base class; both then call updateImagesVisibility(), which picks the node from the current
 * flags.
 */
#include "stage/ui/MenuItemSprite.h"
#include "stage/base/Create.h"

namespace stage {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, ccMenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const ccMenuCallback& callback) {
    return makeAutoreleased(new MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normal, selected, disabled, callback);
    });
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    MenuItemSprite* item = create(normal, selected, disabled, ccMenuCallback());
    if (item) item->setTarget(target, selector);
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    // The base node must be initialised before images are added as children.
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Works on the address of one of the three members, so the slot and the child list change
// together.
void MenuItemSprite::replaceImage(Node** slot, Node* image) {
    if (*slot == image) return;
    // Take the old image out while the slot still points to it.
    if (*slot) removeChild(*slot, true);
    *slot = image;
    if (image) {
        addChild(image);
        // Lines up the image's lower left corner with the item's, where the content box used for
        // hit testing starts.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(&_normal, image);
    // Clearing the normal image keeps the last size, so the touch area stays.
    if (_normal) setContentSize(_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(&_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(&_disabled, image);
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled is tested before pressed: an item disabled in mid-press shows its disabled image,
    // or the normal one if it has none, even though _selected is still true.
    Node* shown = _normal;
    if (!_enabled && _disabled)
        shown = _disabled;
    else if (_enabled && _selected && _selectedImage)
        shown = _selectedImage;
    for (Node* n : {_normal, _selectedImage, _disabled})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The flag has to change first, because the choice of image reads it.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace stage
