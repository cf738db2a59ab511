/*
 * Maps each cell of the machine to its centre and draws a child DrawNode through a scissor that
 * widens as frames are drawn. clear() empties the drawing and closes the scissor, so whatever is
 * drawn next is revealed from the left again.
 */
#include "korvel/view/PaylineView.h"

#include <algorithm>

#include "stage/base/Create.h"
#include "stage/render/BlendFunc.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Director.h"
#include "stage/ui/DrawNode.h"

namespace korvel {

PaylineView* PaylineView::create() {
    return stage::makeAutoreleased(new PaylineView(), &PaylineView::init);
}

bool PaylineView::init() {
    if (!stage::Layer::init()) return false;
    draw_node = stage::DrawNode::create();
    draw_node->setPosition(0, 0);
    draw_node->setBlendFunc(stage::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    addChild(draw_node);
    // Needs draw_node, so it comes after the node's creation.
    clear();
    return true;
}

void PaylineView::display(const wwPayline&) {}

void PaylineView::display(const std::vector<wwPayline>&) {}

void PaylineView::prepare(const wwMachineConf& conf) {
    float w = conf.reel_size.width;
    float h = conf.reel_size.height;
    float c = conf.cell_height();
    cell_centers.clear();
    for (int i = 0; i < conf.cols; ++i) {
        for (int r = 0; r < conf.rows; ++r) {
            // Rows count down from the top. With position (0, 0), width 100, height 300, spacing
            // 10 and cell height 100, column 1 row 0 is at (160, 250).
            cell_centers[i][r] =
                stage::Vec2(conf.position.x + w / 2 + static_cast<float>(i) * (w + conf.spacing),
                            conf.position.y + h - c / 2 - static_cast<float>(r) * c);
        }
    }
}

void PaylineView::clear() {
    draw_node->clear();
    reveal = stage::Size(0, stage::Director::getInstance()->getWinSize().height);
}

void PaylineView::visit(stage::Renderer* renderer, const stage::AffineTransform& parentTransform,
                        uint32_t parentFlags) {
    if (!isVisible()) return;
    // Advances only on visible frames and stops at the window width: 960 units take 20 frames.
    reveal.width =
        std::min(reveal.width + kRevealPerFrame, stage::Director::getInstance()->getWinSize().width);
    stage::AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer->pushScissor(world.apply(stage::Rect(0, 0, reveal.width, reveal.height)));
    stage::Layer::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor();
}

}  // namespace korvel
