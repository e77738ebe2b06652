/*
 * Applies the node's transform to results that each Spline computes in local space. Spline indices
 * go through operator[], whose at() throws std::out_of_range for a bad one; Evaluate checks the
 * range first and returns false instead.
 */
#include "engine/spline/SplineContainer.h"

#include "engine/core/SceneNode.h"
#include "engine/core/TypeBuilder.h"
#include "engine/spline/SplineCodec.h"

namespace Engine {

BRAKMOR_REFLECT(SplineContainer) { type.Field("Splines", &SplineContainer::Splines); }

Spline& SplineContainer::Main() {
    if (Splines.empty()) Splines.emplace_back();
    return Splines.front();
}

// The new spline may move the vector's storage, so references from earlier Main, AddSpline or
// operator[] calls can dangle afterwards.
Spline& SplineContainer::AddSpline(Spline spline) {
    Splines.push_back(std::move(spline));
    // Invoked after the push, so handlers get the stored spline and not the moved-from parameter.
    Spline::Changed().Invoke(Splines.back(), -1, SplineModification::SettingsChanged);
    return Splines.back();
}

float SplineContainer::CalculateLength(int spline) const { return (*this)[spline].Length(Node().LocalToWorld()); }

Vector3 SplineContainer::EvaluatePosition(int spline, float t) const {
    return Node().TransformPoint((*this)[spline].EvaluatePosition(t));
}

Vector3 SplineContainer::EvaluateTangent(int spline, float t) const {
    return Node().TransformVector((*this)[spline].EvaluateTangent(t));
}

Vector3 SplineContainer::EvaluateUp(int spline, float t) const {
    return Node().TransformDirection((*this)[spline].EvaluateUp(t));
}

bool SplineContainer::Evaluate(int spline, float t, Vector3& position, Vector3& tangent, Vector3& up) const {
    // The range tests must stay ahead of the knot count, which indexes the vector. On false the
    // three outputs are left as they were.
    if (spline < 0 || spline >= Count() || (*this)[spline].Count() == 0) return false;
    position = EvaluatePosition(spline, t);
    tangent = EvaluateTangent(spline, t);
    up = EvaluateUp(spline, t);
    return true;
}

Vector3 SplineContainer::GetPointAtLinearDistance(int spline, float fromT, float distance, float& resultT) const {
    return (*this)[spline].GetPointAtLinearDistance(Node().LocalToWorld(), fromT, distance, resultT);
}

}  // namespace Engine
