#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A bone's local placement under its parent bone.
struct BonePose {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();

    // Rotations along the short arc.
    static BonePose Blend(const BonePose& a, const BonePose& b, float t) {
        return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
                Vector3::LerpUnclamped(a.scale, b.scale, t)};
    }
};

}  // namespace Engine
