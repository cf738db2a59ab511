#pragma once

#include "stage/base/Vec2.h"

// A scene whose spin button can be tapped by an automatic player, as a person would play it.
class AutoSpinTarget {
  public:
    virtual ~AutoSpinTarget() = default;
    // Centre of the spin button, in design points.
    virtual stage::Vec2 spinButtonPoint() const = 0;
    // Nothing rolls, nothing is due after the last spin and the button takes a tap.
    virtual bool isIdle() const = 0;
    virtual unsigned spinsStarted() const = 0;
    virtual unsigned spinsOver() const = 0;
    // The latest spin's reels have not all landed yet.
    virtual bool rolling() const { return false; }
    // Where a player taps to get on when something on screen waits for them (a result dialog, a
    // bonus game's boxes, a rate dialog's no-thanks button); false when nothing waits.
    virtual bool waitingTap(stage::Vec2* at) {
        (void)at;
        return false;
    }
};
