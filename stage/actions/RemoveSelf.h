#pragma once

#include "stage/scene/ActionInstant.h"

namespace stage {

// Removes the target from its parent; with clean-up (the default) its actions and schedules end too.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

  protected:
    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}

  private:
    bool _cleanup;
};

}  // namespace stage
