/*
 * Derives six clip planes from a matrix by adding and subtracting its rows, then tests boxes
 * against them, stopping at the first plane that has the whole box behind it.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum::Frustum(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_[0] = r3 + r0;  // left
    planes_[1] = r3 - r0;  // right
    planes_[2] = r3 + r1;  // bottom
    planes_[3] = r3 - r1;  // top
    planes_[4] = r3 + r2;  // near
    planes_[5] = r3 - r2;  // far
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : planes_) {
        const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // The box's reach along the plane normal. Planes are not normalised, so only the sign of d
        // + r has meaning.
        const float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        if (d + r < 0) return false;
    }
    return true;
}

}  // namespace Engine
