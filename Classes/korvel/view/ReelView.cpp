/*
 * Builds a reel's column of symbol nodes and clips its drawing to the reel's rectangle. prepare()
 * fills the column from its argument and leaves target alone; a result reaches target through
 * setTar(). Movement, and the call to on_landed that ends it, are left to subclasses.
 */
#include "korvel/view/ReelView.h"

#include "korvel/view/SymbolView.h"
#include "stage/base/Create.h"
#include "stage/render/Renderer.h"
#include "stage/ui/DrawNode.h"

namespace korvel {

ReelView* ReelView::create() {
    return stage::makeAutoreleased(new ReelView(), &ReelView::init);
}

korvel::reel ReelView::getTar() const {
    return target;
}

void ReelView::setTar(const korvel::reel& r) {
    target = r;
}

void ReelView::_prepare() {}

void ReelView::prepare(const korvel::reel& r, const wwMachineConf& c, const Landed& callback) {
    // Set before anything else, since _prepare() and the width(), height() and cell() measures
    // depend on it.
    conf = c;
    on_landed = callback;
    _prepare();
    if (conf.debug && conf.debug_reel_background) {
        stage::DrawNode* background = stage::DrawNode::create();
        background->drawSolidRect(stage::Vec2(0, 0), stage::Vec2(width(), height()), stage::Color4F::WHITE);
        addChild(background, -1);
    }
    int cellsAbove = 0;
    for (const korvel::symbol& s : r.symbols) {
        // A symbol spans s.pc cells and is placed by its centre. With height 300 and cell height
        // 100, sizes 1 and 2 give centres at 250 and 100.
        float y = height() - static_cast<float>(cellsAbove) * cell() - static_cast<float>(s.pc) * cell() / 2;
        symbol_nodes.push_back(_addSymbolNode(s, width() / 2, y));
        cellsAbove += s.pc;
    }
}

void ReelView::spin() {}

void ReelView::normalize() {
    for (SymbolView* node : symbol_nodes) node->normalize();
}

void ReelView::visit(stage::Renderer* renderer, const stage::AffineTransform& parentTransform,
                     uint32_t parentFlags) {
    // Leaves before the push, so a hidden reel keeps the scissor pushes and pops paired.
    if (!isVisible()) return;
    // Symbols entering above and leaving below the reel must not show outside it.
    renderer->pushScissor(
        stage::Rect(getPositionX() + conf.offset.x, conf.position.y + conf.offset.y, width(), height()));
    stage::Layer::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor();
}

SymbolView* ReelView::_addSymbolNode(const korvel::symbol& s, float x, float y) {
    SymbolView* node = SymbolView::create();
    node->setSymbol(s, conf);
    node->setPosition(x, y);
    addChild(node);
    return node;
}

}  // namespace korvel
