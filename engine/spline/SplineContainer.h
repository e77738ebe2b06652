#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/spline/Spline.h"

namespace Engine {

// Holds one or more splines in the local space of its node. The world-space forms go
// through the node's transform; times are each spline's normalised times.
class SplineContainer : public Component {
    BRAKMOR_REFLECTED(SplineContainer, Component)

public:
    std::vector<Spline> Splines;

    int Count() const { return static_cast<int>(Splines.size()); }
    Spline& operator[](int index) { return Splines.at(static_cast<size_t>(index)); }
    const Spline& operator[](int index) const { return Splines.at(static_cast<size_t>(index)); }
    // The first spline, created empty when there is none.
    Spline& Main();
    // Adds a spline and reports it through Spline::Changed.
    Spline& AddSpline(Spline spline);

    // World space.
    float CalculateLength(int spline) const;
    Vector3 EvaluatePosition(int spline, float t) const;
    Vector3 EvaluateTangent(int spline, float t) const;
    Vector3 EvaluateUp(int spline, float t) const;
    bool Evaluate(int spline, float t, Vector3& position, Vector3& tangent, Vector3& up) const;
    Vector3 GetPointAtLinearDistance(int spline, float fromT, float distance, float& resultT) const;
};

}  // namespace Engine
