#pragma once
#include "engine/math/Vector3.h"

namespace Engine {

// One cubic segment: start, two control points, end.
struct BezierCurve {
    Vector3 p0, p1, p2, p3;

    Vector3 Position(float t) const;
    // Derivative with respect to t (not normalised).
    Vector3 Tangent(float t) const;
};

}  // namespace Engine
