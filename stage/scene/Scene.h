#pragma once

#include "stage/scene/Node.h"

namespace stage {

// The root of a screen. Positioned by its lower-left corner; its size is the design resolution.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    virtual bool isTransition() const { return false; }

  protected:
    Scene() = default;
};

}  // namespace stage
