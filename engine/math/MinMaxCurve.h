#pragma once
#include "engine/math/Curve.h"

namespace Engine {

// A float that is a constant, a random pick between two constants, a curve over time, or a
// random pick between two curves. The caller supplies the random blend (0..1), so one draw
// can be kept per particle and the value stays stable over its life.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };

    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;  // the value in Constant mode
    Engine::Curve curveMin;
    Engine::Curve curveMax;  // the curve in Curve mode
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    // Implicit, so a plain number reads as a constant.
    MinMaxCurve(float constant) : constantMax(constant) {}
    static MinMaxCurve Between(float min, float max);
    static MinMaxCurve FromCurve(float multiplier, Engine::Curve curve);
    static MinMaxCurve BetweenCurves(float multiplier, Engine::Curve min, Engine::Curve max);

    // time is normalised 0..1 for the curve modes; lerp blends min (0) to max (1).
    float Evaluate(float time, float lerp) const;

    bool operator==(const MinMaxCurve&) const = default;
};

}  // namespace Engine
