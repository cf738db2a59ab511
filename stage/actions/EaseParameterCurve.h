#pragma once

#include "stage/actions/ActionEase.h"
#include "stage/actions/ActionSupport.h"
#include "stage/actions/Easing.h"
#include "stage/base/Create.h"

namespace stage {

// An easing wrapper for a curve with one parameter (a rate or a period). Curves that have a usual
// value give it as thousandths in DefaultThousandths, which enables create(action).
template <float (*Curve)(float, float), int DefaultThousandths = 0>
class EaseParameterCurve : public ActionEase {
  public:
    static EaseParameterCurve* create(ActionInterval* action, float parameter) {
        return make(action, parameter, false);
    }
    static EaseParameterCurve* create(ActionInterval* action) {
        static_assert(DefaultThousandths != 0, "this ease has no usual value: pass its parameter");
        return make(action, DefaultThousandths / 1000.0f, false);
    }

    float getParameter() const { return _parameter; }
    void setParameter(float parameter) { _parameter = parameter; }

    EaseParameterCurve* clone() const override {
        return make(detail::cloneAs(getInnerAction()), _parameter, isMirrored());
    }
    EaseParameterCurve* reverse() const override {
        ActionInterval* reversed = detail::reverseAs(getInnerAction());
        return reversed ? make(reversed, _parameter, !isMirrored()) : nullptr;
    }

  protected:
    EaseParameterCurve() = default;
    float ease(float t) const override { return Curve(t, _parameter); }

  private:
    static EaseParameterCurve* make(ActionInterval* action, float parameter, bool mirrored) {
        auto* eased = new EaseParameterCurve();
        eased->_parameter = parameter;
        return makeAutoreleased(eased, [&](auto* a) { return a->initWithAction(action, mirrored); });
    }

    float _parameter = 1;
};

// EaseIn::create(action, rate) and so on.
using EaseIn = EaseParameterCurve<easing::rateIn>;
using EaseOut = EaseParameterCurve<easing::rateOut>;
using EaseInOut = EaseParameterCurve<easing::rateInOut>;
// EaseElasticIn::create(action) with the period 0.3, or create(action, period).
using EaseElasticIn = EaseParameterCurve<easing::elasticIn, 300>;
using EaseElasticOut = EaseParameterCurve<easing::elasticOut, 300>;
using EaseElasticInOut = EaseParameterCurve<easing::elasticInOut, 300>;

}  // namespace stage
