/*
 * Grows and queries an axis-aligned box by turning its centre and extents into low and high
 * corners and working on each axis separately. Growing to include something rebuilds the box from
 * the new corners, and the distance query builds on the closest point.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <limits>

namespace Engine {

// The zero box is a point at the origin and stays included: adding (2, 4, 0) to it gives centre
// (1, 2, 0).
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }

void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

// std::clamp needs lo <= hi, so no extent may be negative, as an Expand by a large negative amount
// would make it.
Vector3 Bounds::ClosestPoint(Vector3 p) const {
    const Vector3 lo = Min(), hi = Max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

std::optional<float> Bounds::IntersectRay(Vector3 origin, Vector3 direction) const {
    if (direction.SqrMagnitude() == 0) return std::nullopt;
    const Vector3 lo = Min(), hi = Max();
    // Starting at 0 rules out hits behind the origin and gives 0 for an origin inside.
    float tNear = 0;
    float tFar = std::numeric_limits<float>::infinity();
    // Slab test per axis; a ray parallel to a slab must start inside it.
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis], d = direction[axis];
        if (d == 0) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        // With a slab from 2 to 4, origin 0 and direction 2, the ray enters at 1 and leaves at 2.
        // A negative direction meets the high face first, hence the swap.
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        // The ray must be inside all slabs at once; when the latest entry passes the earliest
        // exit, it misses.
        if (tNear > tFar) return std::nullopt;
    }
    return tNear;
}

}  // namespace Engine
