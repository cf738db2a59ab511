/*
 * Shows one page image of a machine's pay table at a time and swaps it as the player taps previous
 * or next. The constructor builds the image names and their positions, layout places the panel and
 * buttons and shows page 0, and the menu methods move _index and pass it to display, which
 * replaces the sprite. _index starts at 0, in step with the page that layout shows.
 */
#include "dialogs/PaytableDialog.h"

#include "dialogs/DialogParts.h"
#include "dialogs/history/HistoryDialog.h"
#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kButtonsFromTop = 970;

}  // namespace

PaytableDialog* PaytableDialog::create(int machine) {
    return stage::makeAutoreleased(new PaytableDialog(machine), &PaytableDialog::init);
}

PaytableDialog::PaytableDialog(int machine) : _machine(machine) {
    const std::string id = Util::int2Str(machine);
    _pages = {"img_pt1_" + id + ".png", "img_pt2_" + id + ".png", "img_pt3.png"};
    // One position per entry of _pages, in the same order, as display reads both lists with one
    // index.
    _positions = {stage::Vec2(968.5f, kFIXED_HEIGHT - 590), stage::Vec2(1009, kFIXED_HEIGHT - 578),
                  stage::Vec2(972, kFIXED_HEIGHT - 576.5f)};
}

void PaytableDialog::layout(stage::Layer* content) {
    _contentLayer = content;
    DialogParts::largePanel(content);
    DialogParts::image(content, "img_paytable_title.png", 973, 214.5f);
    display(0);
    DialogParts::closeItem(
        content, 1586.5f, 192.5f, [this]() { _dimiss(); }, false);
    DialogParts::button(content, _modal, "btn_paytable_pre.png", 609.5f, kButtonsFromTop, 1,
                        [this]() { menuPrev(nullptr); });
    DialogParts::button(content, _modal, "btn_paytable_next.png", 1329.5f, kButtonsFromTop, 1,
                        [this]() { menuNext(nullptr); });
    DialogParts::button(content, _modal, "btn_paytable_back.png", 969.5f, kButtonsFromTop, 1,
                        [this]() { _dimiss(); });
    HistoryDialog::addEntryButton(content, _modal, this);
}

void PaytableDialog::display(int page) {
    // Checked before the old sprite goes, so a bad index leaves the current page up. _index is not
    // touched here.
    if (page < 0 || page >= static_cast<int>(_pages.size())) return;
    if (_page) _page->removeFromParent();
    _page = Util::create(_pages[page], false);
    _page->setPosition(_positions[page]);
    _contentLayer->addChild(_page);
}

void PaytableDialog::menuPrev(stage::Ref*) {
    if (_index == 0) return;
    display(--_index);
}

void PaytableDialog::menuNext(stage::Ref*) {
    if (_index + 1 >= static_cast<int>(_pages.size())) return;
    display(++_index);
}
