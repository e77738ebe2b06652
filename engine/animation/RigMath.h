#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine::RigMath {

// The rotation that turns `from` towards `to`, by at most `limitDegrees` and scaled by
// `weight`; identity for a direction that is too short to tell.
inline Quaternion TurnTowards(Vector3 from, Vector3 to, float limitDegrees, float weight) {
    if (from.SqrMagnitude() < 1e-12f || to.SqrMagnitude() < 1e-12f) return Quaternion::Identity();
    Quaternion turn = Quaternion::FromToRotation(from, to);
    const float angle = Vector3::Angle(from, to);
    float fraction = weight;
    if (angle > limitDegrees) fraction *= limitDegrees > 0 ? limitDegrees / angle : 0.0f;
    return fraction >= 1 ? turn : Quaternion::Slerp(Quaternion::Identity(), turn, fraction);
}

}  // namespace Engine::RigMath
