#pragma once

#include "stage/base/Vec2.h"

// A scene whose spin button can be tapped by the run's automatic player.
class AutoSpinTarget {
  public:
    virtual ~AutoSpinTarget() = default;
    // Centre of the spin button, in design points.
    virtual stage::Vec2 spinButtonPoint() const = 0;
    // Nothing rolls and the button takes a tap.
    virtual bool isIdle() const = 0;
    virtual unsigned spinsStarted() const = 0;
    virtual unsigned spinsOver() const = 0;
};
