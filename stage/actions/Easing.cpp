/*
 * Computes eased progress with stateless functions of t, some shaped by a rate or period. The
 * in-out forms double t and run one formula per half, joined at 0.5. Several curves treat 0 and 1
 * separately because their formulas only come near those ends.
 */
#include "stage/actions/Easing.h"

#include <cmath>

namespace stage {
namespace easing {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float BACK_OVERSHOOT = 1.70158f;

float bounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float linear(float t) {
    return t;
}

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    // Inverts rateIn(): with rate 2, 0.25 becomes 0.5. The rate must not be zero.
    return std::pow(t, 1 / rate);
}

float rateInOut(float t, float rate) {
    float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, rate);
    return 1 - 0.5f * std::pow(2 - u, rate);
}

float sineIn(float t) {
    return 1 - std::cos(t * PI / 2);
}

float sineOut(float t) {
    return std::sin(t * PI / 2);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(PI * t) - 1);
}

float exponentialIn(float t) {
    // Ends at 0.999, as the classic curve does.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
}

float exponentialOut(float t) {
    // Without the special case the curve would end at 1 - 1/1024, just short of the target.
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (t == 0 || t == 1) return t;
    float u = t * 2;
    if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
}

float backIn(float t) {
    const float o = BACK_OVERSHOOT;
    // Dips below zero first: t = 0.5 gives about -0.088.
    return t * t * ((o + 1) * t - o);
}

float backOut(float t) {
    const float o = BACK_OVERSHOOT;
    float u = t - 1;
    return u * u * ((o + 1) * u + o) + 1;
}

float backInOut(float t) {
    const float o = BACK_OVERSHOOT * 1.525f;
    float u = t * 2;
    if (u < 1) return u * u * ((o + 1) * u - o) / 2;
    u -= 2;
    return u * u * ((o + 1) * u + o) / 2 + 1;
}

float bounceIn(float t) {
    return 1 - bounce(1 - t);
}

float bounceOut(float t) {
    return bounce(t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return (1 - bounce(1 - t * 2)) / 2;
    return bounce(t * 2 - 1) / 2 + 0.5f;
}

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    // The quarter-period shift puts the sine at -1 when u = 0, so the curve arrives at 1. The
    // period is a divisor here and must not be zero.
    float s = period / 4, u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * PI * 2 / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * PI * 2 / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // Zero is replaced only in this elastic curve.
    if (period == 0) period = 0.45f;
    float s = period / 4, u = t * 2 - 1;
    if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * PI * 2 / period);
    return std::pow(2.0f, -10 * u) * std::sin((u - s) * PI * 2 / period) * 0.5f + 1;
}

float quadraticIn(float t) {
    return t * t;
}

float quadraticOut(float t) {
    return -t * (t - 2);
}

float quadraticInOut(float t) {
    float u = t * 2;
    if (u < 1) return 0.5f * u * u;
    u -= 1;
    // For t = 0.75, u is 0.5 and the result is 0.875.
    return -0.5f * (u * (u - 2) - 1);
}

float cubicIn(float t) {
    return t * t * t;
}

float cubicOut(float t) {
    float u = t - 1;
    return u * u * u + 1;
}

float cubicInOut(float t) {
    float u = t * 2;
    if (u < 1) return 0.5f * u * u * u;
    u -= 2;
    return 0.5f * (u * u * u + 2);
}

}  // namespace easing
}  // namespace stage
