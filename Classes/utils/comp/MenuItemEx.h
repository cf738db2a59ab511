#pragma once

#include <string>

#include "stage/ui/MenuItemSprite.h"

// A sprite menu button with a second callback for a long press: holding it for a second calls the
// long-press callback while the finger is still down. The click still fires on release, also after a
// long press; the owner decides what that release means.
class MenuItemEx : public stage::MenuItemSprite {
  public:
    static MenuItemEx* create(stage::Node* normal, stage::Node* selected, stage::Ref* target,
                              stage::SEL_MenuHandler clickSelector, stage::SEL_MenuHandler longPressSelector);
    static MenuItemEx* create(stage::Node* normal, stage::Node* selected, stage::Node* disabled,
                              stage::Ref* target, stage::SEL_MenuHandler clickSelector,
                              stage::SEL_MenuHandler longPressSelector);
    // The three images come from one sprite-frame name (fromFrame) or image file name; the selected
    // and disabled ones are tinted grey.
    static MenuItemEx* create(const std::string& imageName, const stage::ccMenuCallback& clickCallback,
                              const stage::ccMenuCallback& longPressCallback, bool fromFrame);

    void selected() override;
    void _check(float dt);

    void setLongPressCallback(const stage::ccMenuCallback& callback) { _longPressCallback = callback; }
    float getHoldTime() const { return _holdTime; }

  protected:
    MenuItemEx() = default;

  private:
    static MenuItemEx* _make(stage::Node* normal, stage::Node* selected, stage::Node* disabled,
                             const stage::ccMenuCallback& clickCallback,
                             const stage::ccMenuCallback& longPressCallback);
    static stage::ccMenuCallback _bind(stage::Ref* target, stage::SEL_MenuHandler selector);
    static stage::Node* _image(const std::string& name, bool fromFrame, bool tinted);
    void _stopCheck();

    stage::ccMenuCallback _longPressCallback;
    float _holdTime = 0.0f;
};
