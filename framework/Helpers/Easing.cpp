/*
 * Computes eased values between a start and an end from a progress value that normally runs from 0
 * to 1. The scalar Ease picks one curve by its number. The vector and colour overloads ask it for
 * a 0 to 1 factor, clamp that and blend all components with it, so they never overshoot. The
 * scalar curves can leave the range between start and end, and apart from linear they do not clamp
 * the progress they are given. Nothing is kept between calls, so each result depends on the
 * arguments alone.
 */
#include "framework/Helpers/Easing.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Math.h"

namespace KorVane::Helpers {

namespace {
constexpr float PI = 3.1415927f;

// Indexed by the number of the EaseType, so the order must match the enum exactly. The error path
// in Ease tests against 32, the length of this list, before it reads an entry.
const char* const NAMES[] = {"linear",          "easeInQuad",      "easeOutQuad",    "easeInOutQuad", "easeInCubic",
                              "easeOutCubic",    "easeInOutCubic",  "easeInQuart",    "easeOutQuart",  "easeInOutQuart",
                              "easeInQuint",     "easeOutQuint",    "easeInOutQuint", "easeInSine",    "easeOutSine",
                              "easeInOutSine",   "easeInExpo",      "easeOutExpo",    "easeInOutExpo", "easeInCirc",
                              "easeOutCirc",     "easeInOutCirc",   "spring",         "easeInBounce",  "easeOutBounce",
                              "easeInOutBounce", "easeInBack",      "easeOutBack",    "easeInOutBack", "easeInElastic",
                              "easeOutElastic",  "easeInOutElastic"};

float Pow2(float x) { return std::pow(2.0f, x); }
float Clamp01(float t) { return t < 0 ? 0.0f : (t > 1 ? 1.0f : t); }

// Amplitude and phase of the elastic curves.
void ElasticShape(float delta, float& a, float p, float& s) {
    // The phase s is chosen so that a * sin(2 * pi * s / p) equals delta, which is what makes the
    // elastic curves meet start and end. An amplitude smaller than the distance cannot do that, so
    // it is replaced by delta, sign included, with a quarter period as phase: delta 10, a 0, p 0.3
    // gives a 10 and s 0.075.
    if (a == 0 || a < std::fabs(delta)) {
        a = delta;
        s = p / 4;
    } else {
        // Here a is at least the absolute delta, so the ratio stays within -1 and 1, where the
        // arcsine is defined.
        s = p / Easing::TwoPi * Engine::Math::Asin(delta / a);
    }
}
}  // namespace

// Both values are constant expressions, so they are set before any dynamic initialiser in the
// program runs.
const float Easing::PiOver2 = 1.5707964f;
const float Easing::TwoPi = 6.2831855f;

// The clamp makes progress outside 0 to 1 rest at start or end instead of running on past them.
float Easing::linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

float Easing::spring(float start, float end, float value) {
    const float v = value;
    // The sine wobble is scaled by a power of (1 - v) and has faded out at v = 1, where k is
    // exactly 1. At v = 0 both the sine and v are 0, so the curve starts at start. Progress must
    // not exceed 1: a negative base with the exponent 2.2 gives NaN.
    const float k =
        (std::sin(v * PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * k;
}

float Easing::easeInQuad(float start, float end, float v) { return (end - start) * v * v + start; }
// The factor equals 1 - (1 - v)^2, so half the progress already covers 0.75 of the distance.
float Easing::easeOutQuad(float start, float end, float v) { return -(end - start) * v * (v - 2) + start; }
float Easing::easeInOutQuad(float start, float end, float v) {
    // Progress is doubled so that each half runs its own parabola over half the distance. At v =
    // 0.25, w is 0.5 and the factor 0.125; at v = 0.75, w becomes 0.5 after the shift and the
    // factor is 0.875.
    const float d = end - start;
    float w = v * 2;
    if (w < 1) return d * 0.5f * w * w + start;
    w -= 1;
    return -d * 0.5f * (w * (w - 2) - 1) + start;
}

float Easing::easeInCubic(float start, float end, float v) { return (end - start) * v * v * v + start; }
float Easing::easeOutCubic(float start, float end, float v) {
    // Shifting by 1 makes u run from -1 to 0, so the cube climbs from -1 to 0 and adding 1 gives a
    // factor from 0 to 1.
    const float u = v - 1;
    return (end - start) * (u * u * u + 1) + start;
}
float Easing::easeInOutCubic(float start, float end, float v) {
    const float d = end - start;
    float w = v * 2;
    if (w < 1) return d * 0.5f * w * w * w + start;
    // Subtracting 2 makes w run from -1 to 0 in the second half, which lands on end. At v = 0.75,
    // w is -0.5 and the factor (-0.125 + 2) / 2 = 0.9375.
    w -= 2;
    return d * 0.5f * (w * w * w + 2) + start;
}

float Easing::easeInQuart(float start, float end, float v) { return (end - start) * v * v * v * v + start; }
float Easing::easeOutQuart(float start, float end, float v) {
    const float u = v - 1;
    // An even power loses the sign of u, so the out curve is 1 - u^4 here, where the cubic and
    // quintic ones add 1 to the power.
    return -(end - start) * (u * u * u * u - 1) + start;
}
float Easing::easeInOutQuart(float start, float end, float v) {
    const float d = end - start;
    float w = v * 2;
    if (w < 1) return d * 0.5f * w * w * w * w + start;
    w -= 2;
    // The sign is flipped for the same reason as in easeOutQuart: at v = 0.75 the factor is
    // -(0.0625 - 2) / 2 = 0.96875.
    return -d * 0.5f * (w * w * w * w - 2) + start;
}

float Easing::easeInQuint(float start, float end, float v) { return (end - start) * v * v * v * v * v + start; }
float Easing::easeOutQuint(float start, float end, float v) {
    const float u = v - 1;
    return (end - start) * (u * u * u * u * u + 1) + start;
}
float Easing::easeInOutQuint(float start, float end, float v) {
    const float d = end - start;
    float w = v * 2;
    if (w < 1) return d * 0.5f * w * w * w * w * w + start;
    w -= 2;
    return d * 0.5f * (w * w * w * w * w + 2) + start;
}

float Easing::easeInSine(float start, float end, float v) {
    const float d = end - start;
    // At v = 0 the cosine is 1, so -d and d cancel and the result is start.
    return -d * std::cos(v * PiOver2) + d + start;
}
float Easing::easeOutSine(float start, float end, float v) { return (end - start) * std::sin(v * PiOver2) + start; }
float Easing::easeInOutSine(float start, float end, float v) {
    return -(end - start) * 0.5f * (std::cos(PI * v) - 1) + start;
}

// The factor at v = 0 is 2^-10, about 0.001, not 0, so the first value lies slightly off start; at
// v = 1 it is exactly 1.
float Easing::easeInExpo(float start, float end, float v) { return (end - start) * Pow2(10 * (v - 1)) + start; }
// Mirrors easeInExpo: exact at v = 0, but at v = 1 the factor is about 0.999, so do not test the
// result for equality with end.
float Easing::easeOutExpo(float start, float end, float v) { return (end - start) * (1 - Pow2(-10 * v)) + start; }
float Easing::easeInOutExpo(float start, float end, float v) {
    const float d = end - start;
    float w = v * 2;
    if (w < 1) return d * 0.5f * Pow2(10 * (w - 1)) + start;
    w -= 1;
    return d * 0.5f * (2 - Pow2(-10 * w)) + start;
}

float Easing::easeInCirc(float start, float end, float v) {
    // Follows a quarter circle: v = 0.6 gives 1 - 0.8 = 0.2. The square root needs v within -1 and
    // 1, otherwise the result is NaN.
    return -(end - start) * (std::sqrt(1 - v * v) - 1) + start;
}
float Easing::easeOutCirc(float start, float end, float v) {
    const float u = v - 1;
    return (end - start) * std::sqrt(1 - u * u) + start;
}
float Easing::easeInOutCirc(float start, float end, float v) {
    const float d = end - start;
    float w = v * 2;
    if (w < 1) return -d * 0.5f * (std::sqrt(1 - w * w) - 1) + start;
    // The shift keeps w between -1 and 0, inside the domain of the square root. At v = 0.7, w is
    // -0.6 and the factor (0.8 + 1) / 2 = 0.9.
    w -= 2;
    return d * 0.5f * (std::sqrt(1 - w * w) + 1) + start;
}

float Easing::easeOutBounce(float start, float end, float v) {
    const float d = end - start;
    // This is 2.75 squared, so the first parabola reaches exactly 1 at v = 1 / 2.75. Each later
    // arc is centred on its own u = 0 and lifted by a constant so that it also starts and ends at
    // 1: the second starts at 0.25 + 0.75. Changing one constant alone breaks the joins.
    const float b = 7.5625f;
    float r;
    if (v < 1 / 2.75f) {
        r = b * v * v;
    } else if (v < 2 / 2.75f) {
        const float u = v - 1.5f / 2.75f;
        r = b * u * u + 0.75f;
    } else if (v < 2.5f / 2.75f) {
        const float u = v - 2.25f / 2.75f;
        r = b * u * u + 0.9375f;
    } else {
        const float u = v - 2.625f / 2.75f;
        r = b * u * u + 0.984375f;
    }
    return start + d * r;
}
float Easing::easeInBounce(float start, float end, float v) {
    const float d = end - start;
    // Runs easeOutBounce backwards in time and subtracts it from the full distance. It is called
    // with start 0 so that the offset is added only once, at the end.
    return d - easeOutBounce(0, d, 1 - v) + start;
}
float Easing::easeInOutBounce(float start, float end, float v) {
    const float d = end - start;
    // Each half plays a whole bounce at double speed and half height; the second is raised by d /
    // 2 so that both meet at the midpoint.
    if (v < 0.5f) return easeInBounce(0, d, v * 2) * 0.5f + start;
    return easeOutBounce(0, d, v * 2 - 1) * 0.5f + d * 0.5f + start;
}

float Easing::easeInBack(float start, float end, float v, float s) {
    // The bracket is negative while v < s / (s + 1), about 0.63 for the default s, so the value
    // first moves away from end. The dip is deepest near v = 0.42, at about 10% of the distance.
    return (end - start) * v * v * ((s + 1) * v - s) + start;
}
float Easing::easeOutBack(float start, float end, float v, float s) {
    const float u = v - 1;
    return (end - start) * (u * u * ((s + 1) * u + s) + 1) + start;
}
float Easing::easeInOutBack(float start, float end, float v, float s) {
    const float d = end - start;
    // Each half covers only half the distance, which would also halve the overshoot. The larger s
    // makes up for it: 1.70158 becomes about 2.595, and the dip stays near 10% of the whole
    // distance.
    s *= 1.525f;
    float w = v * 2;
    if (w < 1) return d * 0.5f * (w * w * ((s + 1) * w - s)) + start;
    w -= 2;
    return d * 0.5f * (w * w * ((s + 1) * w + s) + 2) + start;
}

float Easing::easeInElastic(float start, float end, float v, float a, float p) {
    const float d = end - start;
    // The exact ends are returned early because the decaying sine is not exactly zero there. The
    // comparisons are exact, so only 0 and 1 themselves take these exits. The period p must not be
    // 0, since it is a divisor below.
    if (v == 0) return start;
    if (v == 1) return end;
    float s;
    ElasticShape(d, a, p, s);
    const float u = v - 1;
    return start - a * Pow2(10 * u) * std::sin((u - s) * TwoPi / p);
}
float Easing::easeOutElastic(float start, float end, float v, float a, float p) {
    const float d = end - start;
    if (v == 0) return start;
    if (v == 1) return end;
    float s;
    ElasticShape(d, a, p, s);
    // The oscillation around end shrinks with 2^(-10 * v). As v nears 0 the first term nears -d,
    // thanks to the phase from ElasticShape, so the curve leaves from start.
    return a * Pow2(-10 * v) * std::sin((v - s) * TwoPi / p) + d + start;
}
float Easing::easeInOutElastic(float start, float end, float v, float a, float p) {
    const float d = end - start;
    if (v == 0) return start;
    const float w = v * 2;
    if (w == 2) return end;
    float s;
    ElasticShape(d, a, p, s);
    // u is negative in the first half and positive in the second, so the swing grows up to the
    // middle and decays after it. At u = 0 both formulas give start + d / 2.
    const float u = w - 1;
    if (w < 1) return start - 0.5f * a * Pow2(10 * u) * std::sin((u - s) * TwoPi / p);
    return a * Pow2(-10 * u) * std::sin((u - s) * TwoPi / p) * 0.5f + d + start;
}

float Easing::clerp(float start, float end, float value) {
    const float d = end - start;
    // A gap of more than 180 degrees is crossed through 360. From 350 to 10 the step is (360 -
    // 350) + 10 = 20, so the result ends at 370: it is not wrapped back. From 10 to 350 the next
    // branch ends at -10.
    if (d < -180) return start + ((360 - start) + end) * value;
    if (d > 180) return start - ((360 - end) + start) * value;
    return start + d * value;
}

float Easing::punch(float amplitude, float value) {
    // A punch returns to rest: the sine at value 1 would leave a small remainder, so 0 is forced.
    // In between it swings with period 0.3 and decays; at 0.075 it is about 0.59 of the amplitude.
    if (value == 0 || value == 1) return 0;
    return amplitude * Pow2(-10 * value) * std::sin(value * TwoPi / 0.3f);
}

float Easing::Ease(float start, float end, float value, EaseType func) {
    // Every case returns, so only a number without a case reaches the throw below. The back and
    // elastic curves run with their default shape parameters here.
    switch (func) {
        case EaseType::linear: return linear(start, end, value);
        case EaseType::easeInQuad: return easeInQuad(start, end, value);
        case EaseType::easeOutQuad: return easeOutQuad(start, end, value);
        case EaseType::easeInOutQuad: return easeInOutQuad(start, end, value);
        case EaseType::easeInCubic: return easeInCubic(start, end, value);
        case EaseType::easeOutCubic: return easeOutCubic(start, end, value);
        case EaseType::easeInOutCubic: return easeInOutCubic(start, end, value);
        case EaseType::easeInQuart: return easeInQuart(start, end, value);
        case EaseType::easeOutQuart: return easeOutQuart(start, end, value);
        case EaseType::easeInOutQuart: return easeInOutQuart(start, end, value);
        case EaseType::easeInQuint: return easeInQuint(start, end, value);
        case EaseType::easeOutQuint: return easeOutQuint(start, end, value);
        case EaseType::easeInOutQuint: return easeInOutQuint(start, end, value);
        case EaseType::easeInSine: return easeInSine(start, end, value);
        case EaseType::easeOutSine: return easeOutSine(start, end, value);
        case EaseType::easeInOutSine: return easeInOutSine(start, end, value);
        case EaseType::easeInExpo: return easeInExpo(start, end, value);
        case EaseType::easeOutExpo: return easeOutExpo(start, end, value);
        case EaseType::easeInOutExpo: return easeInOutExpo(start, end, value);
        case EaseType::easeInCirc: return easeInCirc(start, end, value);
        case EaseType::easeOutCirc: return easeOutCirc(start, end, value);
        case EaseType::easeInOutCirc: return easeInOutCirc(start, end, value);
        case EaseType::spring: return spring(start, end, value);
        case EaseType::easeInBounce: return easeInBounce(start, end, value);
        case EaseType::easeOutBounce: return easeOutBounce(start, end, value);
        case EaseType::easeInOutBounce: return easeInOutBounce(start, end, value);
        case EaseType::easeInBack: return easeInBack(start, end, value);
        case EaseType::easeOutBack: return easeOutBack(start, end, value);
        case EaseType::easeInOutBack: return easeInOutBack(start, end, value);
        case EaseType::easeInElastic: return easeInElastic(start, end, value);
        case EaseType::easeOutElastic: return easeOutElastic(start, end, value);
        case EaseType::easeInOutElastic: return easeInOutElastic(start, end, value);
    }
    const auto n = static_cast<unsigned>(func);
    throw std::runtime_error(std::string("No ease function defined for ") + (n < 32 ? NAMES[n] : std::to_string(n)));
}

Engine::Vector2 Easing::Ease(Engine::Vector2 start, Engine::Vector2 end, float value, EaseType func) {
    // The clamp flattens overshoot: easeOutBack at 0.5 gives about 1.088, which becomes 1, so the
    // vector waits at end instead of passing it.
    const float t = Clamp01(Ease(0, 1, value, func));
    return start + (end - start) * t;
}
Engine::Vector3 Easing::Ease(Engine::Vector3 start, Engine::Vector3 end, float value, EaseType func) {
    const float t = Clamp01(Ease(0, 1, value, func));
    return start + (end - start) * t;
}
Engine::Vector4 Easing::Ease(Engine::Vector4 start, Engine::Vector4 end, float value, EaseType func) {
    const float t = Clamp01(Ease(0, 1, value, func));
    return start + (end - start) * t;
}
Engine::Vector2 Easing::Ease(Engine::Vector2 start, Engine::Vector2 end, float value, EaseType funcX, EaseType funcY) {
    // Goes through the scalar Ease for each axis, so back and elastic curves do overshoot here.
    return {Ease(start.x, end.x, value, funcX), Ease(start.y, end.y, value, funcY)};
}
Engine::Color Easing::Ease(Engine::Color start, Engine::Color end, float value, EaseType func, bool) {
    const float t = Clamp01(Ease(0, 1, value, func));
    return start + (end - start) * t;
}
Engine::Quaternion Easing::Ease(Engine::Quaternion start, Engine::Quaternion end, float value, EaseType func) {
    // The eased factor goes to Lerp without a clamp on this side, unlike in the vector and colour
    // overloads.
    return Engine::Quaternion::Lerp(start, end, Ease(0, 1, value, func));
}

}  // namespace KorVane::Helpers
