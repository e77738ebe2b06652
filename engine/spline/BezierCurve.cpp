/*
 * Evaluates a cubic segment with Bernstein weights, which sum to 1: at t = 0.5 they are 1/8, 3/8,
 * 3/8, 1/8.
 */
#include "engine/spline/BezierCurve.h"

namespace Engine {

Vector3 BezierCurve::Position(float t) const {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 BezierCurve::Tangent(float t) const {
    const float u = 1 - t;
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

}  // namespace Engine
