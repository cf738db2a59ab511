/*
 * An instant action that stores nothing: the result depends on the target's state at update time,
 * not on when it was created.
 */
#pragma once

#include "stage/scene/ActionInstant.h"

namespace stage {

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();

    void update(float t) override;
    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;

  protected:
    ToggleVisibility() = default;
};

}  // namespace stage
