#pragma once

#include <vector>

#include "stage/scene/Node.h"

namespace stage {

// Children that follow the node's absolute position (its own plus its ancestors') by a ratio:
// each child sits at offset + A * ratio in world terms, A being that absolute position.
class ParallaxNode : public Node {
  public:
    static ParallaxNode* create();

    void addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset);
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup);

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    // Places the children for the current absolute position (the draw pass does this every frame).
    void updateChildren();

  private:
    struct Entry {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
    };
    Vec2 absolutePosition() const;

    std::vector<Entry> _entries;
    Vec2 _lastPosition = Vec2(-1e30f, -1e30f);
};

}  // namespace stage
