/*
 * Places children against the node's accumulated position so that they scroll at their own rates.
 * Each child added with a ratio gets an entry, and visit() refreshes the positions before drawing.
 * Work is skipped while the accumulated position is unchanged.
 */
#include "stage/ui/ParallaxNode.h"

#include <algorithm>
#include "stage/base/Create.h"

namespace stage {

ParallaxNode* ParallaxNode::create() {
    return makeAutoreleased(new ParallaxNode(), &ParallaxNode::init);
}

void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset) {
    if (!child) return;
    _entries.push_back({child, ratio, offset});
    Node::addChild(child, z, child->getTag());
    // Without this reset, updateChildren() would return early on a node that has not moved.
    _lastPosition = Vec2(-1e30f, -1e30f);  // place it on the next pass
    updateChildren();
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // Entries are plain pointers, so drop them before the child may be destroyed.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [child](const Entry& e) { return e.child == child; }),
                   _entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    _entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

Vec2 ParallaxNode::absolutePosition() const {
    // Adds positions only; the scale and rotation of ancestors are not considered.
    Vec2 sum = getPosition();
    for (const Node* n = getParent(); n; n = n->getParent()) sum = sum + n->getPosition();
    return sum;
}

void ParallaxNode::updateChildren() {
    Vec2 a = absolutePosition();
    if (a.x == _lastPosition.x && a.y == _lastPosition.y) return;
    _lastPosition = a;
    // Subtracting a cancels the node's own movement. With a.x 100, ratio 0.5 and offset 10, the
    // local x is -40, which is 60 in world terms.
    for (const Entry& e : _entries)
        e.child->setPosition(Vec2(-a.x + a.x * e.ratio.x + e.offset.x, -a.y + a.y * e.ratio.y + e.offset.y));
}

void ParallaxNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    updateChildren();
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace stage
