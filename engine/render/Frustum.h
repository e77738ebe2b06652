#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace Engine {

// The six planes of a view-projection (clip depth -1..1), normals pointing inward.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    // True when the box is at least partly inside (conservative near the corners).
    bool Intersects(const Bounds& box) const;

private:
    Vector4 planes_[6];
};

}  // namespace Engine
