/*
 * Turns image file names or sprite frames into sprites and passes them to the sprite item's three
 * image slots. The create overloads meet in one that builds the sprites, and the frame setters
 * replace a single slot later.
 */
#include "stage/ui/MenuItemImage.h"

#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"

namespace stage {

namespace {
Node* spriteOrNull(const std::string& file) {
    // A null result leaves that slot empty, which the base class accepts.
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const ccMenuCallback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const ccMenuCallback& callback) {
    return makeAutoreleased(new MenuItemImage(), [&](MenuItemImage* item) {
        return item->initWithNormalSprite(spriteOrNull(normal), spriteOrNull(selected),
                                          spriteOrNull(disabled), callback);
    });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    // Built without a callback first; setTarget then fills it in, and a failed creation returns
    // null untouched.
    MenuItemImage* item = create(normal, selected, disabled, ccMenuCallback());
    if (item) item->setTarget(target, selector);
    return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // Also resizes the item to the new sprite, and so its touch area.
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    // The item's size stays that of the normal image.
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace stage
