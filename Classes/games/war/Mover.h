#pragma once

#include "stage/scene/Node.h"

// The war road's token, with a marker blinking on it.
class Mover : public stage::Node {
  public:
    static Mover* create();
    bool init() override;

  protected:
    Mover() = default;
};
