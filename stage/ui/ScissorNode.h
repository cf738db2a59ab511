#pragma once

#include "stage/scene/Node.h"

namespace stage {

// Draws its children inside a scissor rectangle. The rectangle is in world design points; by default
// it is the node's own content box as the world sees it (its bounding box when rotated).
class ScissorNode : public Node {
  public:
    static ScissorNode* create();
    static ScissorNode* create(const Rect& worldRect);

    void setClippingRegion(const Rect& worldRect);
    void clearClippingRegion() { _hasRegion = false; }
    bool hasClippingRegion() const { return _hasRegion; }
    Rect getClippingRegion() const;  // the rectangle the next draw uses

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

  private:
    Rect _region;
    bool _hasRegion = false;
};

}  // namespace stage
