/*
 * Undoes symbol highlighting: clear() gives back the hidden reel symbols and drops the copies,
 * while both display() calls are empty hooks for subclasses.
 */
#include "korvel/view/LookslineView.h"

#include "korvel/view/SymbolView.h"
#include "stage/base/Create.h"

namespace korvel {

LookslineView* LookslineView::create() {
    return stage::makeAutoreleased(new LookslineView(), &LookslineView::init);
}

void LookslineView::prepare(const wwMachineConf& c, SlotMachineView* m) {
    conf = c;
    machine = m;
}

void LookslineView::display(const outcome&) {}

void LookslineView::display(const std::vector<outcome>&) {}

void LookslineView::clear() {
    for (SymbolView* node : hidden_nodes) {
        node->normalize();
        node->release();
    }
    hidden_nodes.clear();
    for (SymbolView* copy : copies) copy->removeFromParent();
    copies.clear();
}

LookslineView::~LookslineView() {
    // Balances the retains still held if no clear() came first; the copies are children and need
    // no release here.
    for (SymbolView* node : hidden_nodes) node->release();
}

}  // namespace korvel
