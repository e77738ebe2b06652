/*
 * Makes the non-constant forms of the value and evaluates them by mode, leaving fields the mode
 * does not use at their defaults.
 */
#include "engine/math/MinMaxCurve.h"

#include "engine/math/Math.h"

namespace Engine {

MinMaxCurve MinMaxCurve::Between(float min, float max) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = min;
    c.constantMax = max;
    return c;
}

MinMaxCurve MinMaxCurve::FromCurve(float multiplier, Engine::Curve curve) {
    MinMaxCurve c;
    c.mode = Mode::Curve;
    c.curveMultiplier = multiplier;
    // Evaluate reads curveMax in this mode, so curveMin stays empty.
    c.curveMax = std::move(curve);
    return c;
}

MinMaxCurve MinMaxCurve::BetweenCurves(float multiplier, Engine::Curve min, Engine::Curve max) {
    MinMaxCurve c;
    c.mode = Mode::TwoCurves;
    c.curveMultiplier = multiplier;
    c.curveMin = std::move(min);
    c.curveMax = std::move(max);
    return c;
}

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
        case Mode::Constant: return constantMax;
        // Math::Lerp clamps lerp to 0..1, so the result stays between the two constants.
        case Mode::TwoConstants: return Math::Lerp(constantMin, constantMax, lerp);
        case Mode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
        case Mode::TwoCurves:
            // Both curves are sampled at the same time, and the multiplier scales the blend.
            return Math::Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp) * curveMultiplier;
    }
    // Reached if mode holds a value outside the enum.
    return constantMax;
}

}  // namespace Engine
