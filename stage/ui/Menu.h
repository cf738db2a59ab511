#pragma once

#include <vector>

#include "stage/scene/Layer.h"

namespace stage {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds menu items and turns touches into their selected / unselected / activate calls. A touch is
// taken (and swallowed) only when it lands on an enabled item that is visible with all its ancestors;
// the hit test is in the item's own space. On release the item still under the finger is activated,
// if it is still enabled and visible by then.
class Menu : public Layer {
  public:
    static Menu* create();
    // nullptr-terminated list of MenuItem*.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    using Layer::addChild;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    MenuItem* getSelectedItem() const { return _selectedItem; }
    void onExit() override;

    ~Menu() override;

  protected:
    Menu() = default;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    MenuItem* itemForTouch(Touch* touch) const;
    bool isShownWithAncestors(const Node* node) const;
    void select(MenuItem* item);  // nullptr clears

    EventListenerTouchOneByOne* _listener = nullptr;
    MenuItem* _selectedItem = nullptr;  // retained while tracked
    bool _tracking = false;
    bool _enabled = true;
};

}  // namespace stage
