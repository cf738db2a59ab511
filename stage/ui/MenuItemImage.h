/*
 * Declares a menu item whose state images come from files at creation and can be swapped for
 * sprite frames afterwards.
 */
#pragma once

#include <string>

#include "stage/ui/MenuItemSprite.h"

namespace stage {

class SpriteFrame;

// A sprite item made from image files (an empty name means "none").
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const ccMenuCallback& callback);
    // Leaving out the callback gives an item that can be pressed but calls nothing until one is
    // set.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled,
                                 const ccMenuCallback& callback = ccMenuCallback());
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Ref* target, SEL_MenuHandler selector);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

  private:
    // Private, so outside code obtains instances through the create functions.
    MenuItemImage() = default;
};

}  // namespace stage
