/*
 * Computes every curve from its "in" form, apart from Linear, which returns the clamped progress.
 * ease() finds the family and the variant from the enum's order, then mirrors or halves the
 * progress around in().
 */
#include "engine/motion/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1: n is d squared, so the first reaches 1 at t = 1/d.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inElastic(float t) {
    // The formula misses both ends, giving about -0.0005 at 0, so they are returned as they are.
    if (t <= 0 || t >= 1)
        return t;
    return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

float inExpo(float t) {
    return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
}
float inCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float inBack(float t) {
    // Negative until t passes about 0.63, so results can leave the range 0 to 1.
    return t * t * ((kBack + 1) * t - kBack);
}
float inSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

// Each curve is written as its "in" form; "out" mirrors it and "in-out" joins the two halves.
float in(Ease curve, float t) {
    switch (curve) {
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InSine: return inSine(t);
    case Ease::InExpo: return inExpo(t);
    case Ease::InCirc: return inCirc(t);
    case Ease::InBack: return inBack(t);
    case Ease::InElastic: return inElastic(t);
    case Ease::InBounce: return 1 - outBounce(1 - t);
    default: return t;
    }
}

} // namespace

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (curve == Ease::Linear)
        return t;
    // OutCubic has index 4: 4 / 3 * 3 is 3, which is InCubic, and the remainder 1 picks "out".
    const int index = int(curve) - int(Ease::InQuad);
    const auto inForm = Ease(int(Ease::InQuad) + index / 3 * 3);
    switch (index % 3) {
    case 0: return in(inForm, t);
    case 1: return 1 - in(inForm, 1 - t);
    // InOutQuad at 0.75 takes in(0.5) = 0.25, halves it to 0.125 and returns 0.875.
    default: return t < 0.5f ? in(inForm, 2 * t) / 2 : 1 - in(inForm, 2 - 2 * t) / 2;
    }
}

} // namespace engine
