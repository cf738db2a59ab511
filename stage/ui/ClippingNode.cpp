/*
 * Draws a node's children and then cuts them to the shape of a separate stencil node. The stencil
 * is no child, so this class retains it and passes the life-cycle calls on to it. Drawing needs a
 * fixed order on one renderer: beginClip, children, beginClipStencil, stencil, endClip.
 */
#include "stage/ui/ClippingNode.h"

#include "stage/base/Create.h"
#include "stage/render/BoundsRenderer.h"
#include "stage/render/Renderer.h"

namespace stage {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* n = makeAutoreleased(new ClippingNode(), &ClippingNode::init);
    if (n) n->setStencil(stencil);
    return n;
}

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // The old stencil exits while it is still retained; the new one enters once it is in place.
    if (_stencil && isRunning()) _stencil->onExit();
    if (stencil) stencil->retain();
    if (_stencil) _stencil->release();
    _stencil = stencil;
    if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // On the way out the stencil goes before the node, the reverse of entering.
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_stencil) {  // nothing to clip with: nothing shows (inverted: everything does)
        if (_inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Includes this node's own transform, so the stencil moves along with it.
    AffineTransform stencilTransform = parentTransform * getNodeToParentTransform();
    // Inverted content shows outside the stencil, so the stencil's bounds cannot limit it.
    if (_inverted || !renderer->isDrawing()) {
        renderer->beginClip(nullptr);
    } else {
        BoundsRenderer measure;  // where the stencil draws: only there can content show
        _stencil->visit(&measure, stencilTransform, parentFlags);
        Rect bounds = measure.getBounds();
        renderer->beginClip(&bounds);
    }
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->beginClipStencil(_alphaThreshold);
    _stencil->visit(renderer, stencilTransform, parentFlags);
    renderer->endClip(_inverted);
}

}  // namespace stage
