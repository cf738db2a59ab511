/*
 * Clips a node's subtree by pushing a world-space rectangle on the renderer before the inherited
 * visit and popping it afterwards. An explicit region wins until it is cleared; otherwise the
 * rectangle is worked out from the content size and transforms at each draw.
 */
#include "stage/ui/ScissorNode.h"

#include <algorithm>

#include "stage/base/Create.h"
#include "stage/render/Renderer.h"

namespace stage {

ScissorNode* ScissorNode::create() {
    return makeAutoreleased(new ScissorNode(), &ScissorNode::init);
}

ScissorNode* ScissorNode::create(const Rect& worldRect) {
    ScissorNode* n = create();
    if (n) n->setClippingRegion(worldRect);
    return n;
}

void ScissorNode::setClippingRegion(const Rect& worldRect) {
    _region = worldRect;
    _hasRegion = true;
}

Rect ScissorNode::getClippingRegion() const {
    if (_hasRegion) return _region;
    const Size& s = getContentSize();
    AffineTransform world = getNodeToWorldTransform();
    return world.apply(Rect(0, 0, s.width, s.height));
}

void ScissorNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    Rect region = _region;
    if (!_hasRegion) {
        const Size& s = getContentSize();
        // Built from the transform handed down by this traversal, so the clip matches what the
        // visit draws.
        region = (parentTransform * getNodeToParentTransform()).apply(Rect(0, 0, s.width, s.height));
    }
    renderer->pushScissor(region);
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor();
}

}  // namespace stage
