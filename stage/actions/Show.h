/*
 * An instant action with no state of its own; clones and reverses are therefore fresh objects that
 * copy nothing.
 */
#pragma once

#include "stage/scene/ActionInstant.h"

namespace stage {

// Makes the target visible.
class Show : public ActionInstant {
  public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

  protected:
    Show() = default;
};

}  // namespace stage
