#pragma once

#include "stage/scene/Node.h"

namespace stage {

// Shows its children only where its stencil node draws with an alpha above the threshold (1 = wherever
// the stencil draws at all, its transparent texels included), or only outside it when inverted.
// The stencil is not a child: it is placed in this node's space and drawn only as a mask.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    // The stencil lives as long as this node is on stage (its actions run).
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    ~ClippingNode() override;

  private:
    ClippingNode() = default;
    Node* _stencil = nullptr;  // retained
    float _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace stage
