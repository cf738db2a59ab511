/*
 * Shows one machine symbol, either as its art frame or, in debug mode, as a coloured box with its
 * code. setSymbol stores the symbol and a copy of the settings, and the debug drawing, normalize
 * and the geometry all read those two fields. It therefore has to run before height and top mean
 * anything.
 */
#include "korvel/view/SymbolView.h"

#include <string>

#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/ui/DrawNode.h"

namespace korvel {

namespace {
constexpr float kDebugCodeFontSize = 60.f;
}

SymbolView::SymbolView() {
    // A node that shows nothing yet has no symbol at all.
    symbol.code = -1;
    symbol.type = -1;
    symbol.pc = -1;
    symbol.row = -1;
    symbol.col = -1;
}

SymbolView* SymbolView::create() {
    return stage::makeAutoreleased(new SymbolView(), &SymbolView::init);
}

void SymbolView::setSymbol(const korvel::symbol& s, const wwMachineConf& c) {
    // Row and col are not taken over from s; they keep the values this node already has.
    symbol.code = s.code;
    symbol.type = s.type;
    symbol.pc = s.pc;
    conf = c;
    stage::Size size(conf.reel_size.width, conf.cell_height() * static_cast<float>(symbol.pc));
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    if (!conf.debug) {
        setSpriteFrame(conf.frame_of(symbol.code));
        return;
    }
    _decorateForDebug(size);
}

void SymbolView::_decorateForDebug(const stage::Size& size) {
    if (conf.debug_colors) {
        auto found = conf.payline_colors.find(symbol.code);
        // A code without a payline colour gets a black box, since rgb starts at 0, 0, 0.
        wwMachineConf::rgb rgb = found == conf.payline_colors.end() ? wwMachineConf::rgb() : found->second;
        stage::DrawNode* box = stage::DrawNode::create();
        box->drawSolidRect(stage::Vec2(0, 0), stage::Vec2(size.width, size.height),
                           stage::Color4F(rgb.r / 255.f, rgb.g / 255.f, rgb.b / 255.f, 1.f));
        addChild(box);
    }
    if (conf.debug_codes) {
        stage::Label* code =
            stage::Label::createWithTTF(std::to_string(symbol.code), "arial.ttf", kDebugCodeFontSize);
        if (code) {
            code->setTextColor(stage::Color4B(0, 0, 0, 255));
            code->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
            code->setPosition(size.width / 2, size.height / 2);
            addChild(code);
        }
    }
}

void SymbolView::normalize() {
    stopAllActions();
    setScale(1.f);
    setVisible(true);
    // The debug box and code are children too, so removing children in debug mode would strip the
    // symbol itself.
    if (!conf.debug) removeAllChildren();
}

float SymbolView::height() const {
    return conf.cell_height() * static_cast<float>(symbol.pc);
}

// Adds half the height because setSymbol anchors the node at its middle: with cells 200 high and
// pc 2, a node at y 300 has its top at 500. The node's scale is not counted.
float SymbolView::top() const {
    return getPositionY() + height() / 2;
}

}  // namespace korvel
