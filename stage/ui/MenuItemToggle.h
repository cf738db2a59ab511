#pragma once

#include <vector>

#include "stage/ui/MenuItem.h"

namespace stage {

// Cycles through its items: a tap moves to the next index, then calls back (getSelectedIndex tells
// which state is now shown).
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback,
                                              const std::vector<MenuItem*>& items);
    // nullptr-terminated list of MenuItem*.
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback, MenuItem* item, ...);

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return _items; }
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return _index; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    ~MenuItemToggle() override;

  private:
    MenuItemToggle() = default;
    std::vector<MenuItem*> _items;  // retained; the selected one is also the child shown
    unsigned _index = 0;
};

}  // namespace stage
