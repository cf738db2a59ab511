#pragma once

#include <functional>

#include "stage/scene/Node.h"

namespace stage {

class MenuItem;
using ccMenuCallback = std::function<void(Ref* sender)>;
// A member function of the target taking the sender, as older screens wire their buttons.
typedef void (Ref::*SEL_MenuHandler)(Ref* sender);
#define menu_selector(_SELECTOR) static_cast<::stage::SEL_MenuHandler>(&_SELECTOR)

// Something a Menu can select and activate. The base class draws nothing but is hit-testable over
// its content size (an invisible row button).
class MenuItem : public Node {
  public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    bool initWithCallback(const ccMenuCallback& callback);

    // Calls the callback with this item as the sender, when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(const ccMenuCallback& callback) { _callback = callback; }
    void setTarget(Ref* target, SEL_MenuHandler selector);

    // The content box in the parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a world point lies in the content box, seen in the item's own space.
    bool hitTest(const Vec2& worldPoint) const;

  protected:
    MenuItem() = default;
    bool _enabled = true;
    bool _selected = false;
    ccMenuCallback _callback;
};

}  // namespace stage
