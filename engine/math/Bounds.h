#pragma once
#include <optional>

#include "engine/math/Vector3.h"

namespace Engine {

// Axis-aligned box: centre and extents (half the size). The zero box is {}.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full size, as boxes are usually described.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    // Grows to include the point or box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (extents by half of it).
    void Expand(float amount);
    void Expand(Vector3 amount);

    // Inclusive of the faces.
    bool Contains(Vector3 point) const;
    // Inclusive: touching boxes intersect.
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance from the point to the box; 0 inside.
    float SqrDistance(Vector3 point) const;
    // Distance along the ray to the first hit, in units of |direction| (0 when origin is
    // inside); none on a miss or a zero direction.
    std::optional<float> IntersectRay(Vector3 origin, Vector3 direction) const;

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
