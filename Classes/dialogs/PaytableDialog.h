#pragma once

#include <string>
#include <vector>

#include "dialogs/DialogInterface.h"

namespace stage {
class Ref;
class Sprite;
}  // namespace stage

// The pay table of one machine: its two own pages and the shared paylines page, paged with previous
// and next (no wrapping).
class PaytableDialog : public DialogInterface {
  public:
    static PaytableDialog* create(int machine);

    void layout(stage::Layer* content) override;
    // Shows the page of that index in place of the one on screen.
    void display(int page);
    void menuPrev(stage::Ref* sender);
    void menuNext(stage::Ref* sender);

    int getMachine() const { return _machine; }
    int getPageIndex() const { return _index; }
    const std::vector<std::string>& getPageImages() const { return _pages; }
    stage::Sprite* getPage() const { return _page; }

  protected:
    explicit PaytableDialog(int machine);

  private:
    int _machine;
    std::vector<std::string> _pages;
    std::vector<stage::Vec2> _positions;
    int _index = 0;
    stage::Layer* _contentLayer = nullptr;
    stage::Sprite* _page = nullptr;  // in the content layer
};
