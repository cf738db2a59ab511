/*
 * Declares an instant hide whose reverse() has the broader ActionInstant type because it returns a
 * different class.
 */
#pragma once

#include "stage/scene/ActionInstant.h"

namespace stage {

// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

  protected:
    Hide() = default;
};

}  // namespace stage
