/*
 * Adapts a plain curve function to an easing action at compile time, so each curve yields its own
 * type and no pointer is stored. Creation, cloning and reversing all go through make(), which
 * passes the inner action and a mirrored flag to initWithAction(). ease() supplies only the raw
 * curve.
 */
#pragma once

#include "stage/actions/ActionEase.h"
#include "stage/actions/ActionSupport.h"
#include "stage/actions/Easing.h"
#include "stage/base/Create.h"

namespace stage {

// An easing wrapper for a curve without parameters; the named eases below are its instances.
template <float (*Curve)(float)>
class EaseCurve : public ActionEase {
  public:
    static EaseCurve* create(ActionInterval* action) { return make(action, false); }

    // The flag is carried over so that a copy of a reversed ease stays reversed.
    EaseCurve* clone() const override { return make(detail::cloneAs(getInnerAction()), isMirrored()); }
    EaseCurve* reverse() const override {
        ActionInterval* reversed = detail::reverseAs(getInnerAction());
        // Flipping the flag makes a second reverse return to the original setting. An inner action
        // without a reverse, such as an absolute move, makes the whole ease irreversible, and
        // nullptr is passed on.
        return reversed ? make(reversed, !isMirrored()) : nullptr;
    }

  protected:
    EaseCurve() = default;
    float ease(float t) const override { return Curve(t); }

  private:
    static EaseCurve* make(ActionInterval* action, bool mirrored) {
        auto* eased = new EaseCurve();
        return makeAutoreleased(eased, [&](auto* a) { return a->initWithAction(action, mirrored); });
    }
};

using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn>;
using EaseBounceOut = EaseCurve<easing::bounceOut>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut>;
using EaseQuadraticActionIn = EaseCurve<easing::quadraticIn>;
using EaseQuadraticActionOut = EaseCurve<easing::quadraticOut>;
using EaseQuadraticActionInOut = EaseCurve<easing::quadraticInOut>;
using EaseCubicActionIn = EaseCurve<easing::cubicIn>;
using EaseCubicActionOut = EaseCurve<easing::cubicOut>;
using EaseCubicActionInOut = EaseCurve<easing::cubicInOut>;

}  // namespace stage
