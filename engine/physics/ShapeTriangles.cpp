/*
 * Turns a box or a capsule into world-space triangles appended to flat vertex and index buffers.
 * Box and Capsule work out their surface points in local space and pass them through the matrix.
 * They then hand triangles to Add together with the transformed centre. Add settles the winding
 * from that centre, so the callers may list corners in either direction. Nothing is cleared, so
 * several shapes can share the same buffers.
 */
#include "engine/physics/ShapeTriangles.h"

#include <cmath>
#include <numbers>

namespace Engine {

void ShapeTriangles::Add(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, std::vector<float>& vertices,
                         std::vector<int>& triangles) {
    // The normal is compared with the direction from the inside point to the triangle's centroid,
    // which works because both shapes are convex. Testing after the transform keeps mirrored
    // scales facing outwards too.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    // Three floats make one vertex: with 36 floats already stored, the new triangle gets indices
    // 12, 13 and 14. Vertices are not shared between triangles.
    const int first = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void ShapeTriangles::Box(const Matrix4x4& toWorld, Vector3 centre, Vector3 size, std::vector<float>& vertices,
                         std::vector<int>& triangles) {
    const Vector3 h = size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the positive side on x, y and z, so corner 5 lies at
        // +x, -y, +z.
        const Vector3 local{centre.x + (i & 1 ? h.x : -h.x), centre.y + (i & 2 ? h.y : -h.y),
                            centre.z + (i & 4 ? h.z : -h.z)};
        corner[i] = toWorld.MultiplyPoint3x4(local);
    }
    const Vector3 inside = toWorld.MultiplyPoint3x4(centre);
    // Each row walks around its face's edge, so corners 0 and 2 of the row are a diagonal that
    // splits it into two triangles.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Add(corner[f[0]], corner[f[1]], corner[f[2]], inside, vertices, triangles);
        Add(corner[f[0]], corner[f[2]], corner[f[3]], inside, vertices, triangles);
    }
}

void ShapeTriangles::Capsule(const Matrix4x4& toWorld, Vector3 centre, Vector3 axis, float radius, float cylinder,
                             std::vector<float>& vertices, std::vector<int>& triangles) {
    constexpr int segments = 8, rings = 6;  // rings per full sphere, even
    // Two perpendicular directions around the axis.
    const Vector3 u = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::Up()).Normalized()
                                               : Vector3::Cross(axis, Vector3::Right()).Normalized();
    // Unit length without normalizing, because axis and u are perpendicular unit vectors.
    const Vector3 w = Vector3::Cross(axis, u);
    const auto point = [&](int ring, int seg, bool top) {
        const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / rings;  // 0 at the top pole
        const float phi = 2 * std::numbers::pi_v<float> * static_cast<float>(seg) / segments;
        const float shift = top ? cylinder * 0.5f : -cylinder * 0.5f;
        const Vector3 local = centre + axis * (std::cos(theta) * radius + shift) +
                              (u * std::cos(phi) + w * std::sin(phi)) * (std::sin(theta) * radius);
        return toWorld.MultiplyPoint3x4(local);
    };
    const Vector3 inside = toWorld.MultiplyPoint3x4(centre);
    // Rings 0..rings with the equator doubled to open the straight part.
    const auto ringAt = [&](int row, int seg) {
        // With 6 rings, rows 0 to 3 belong to the upper cap and rows 4 to 7 to rings 3 to 6 of the
        // lower one, so the band from row 3 to row 4 is the straight side.
        return row <= rings / 2 ? point(row, seg, true) : point(row - 1, seg, false);
    };
    for (int row = 0; row <= rings; ++row)
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = ringAt(row, s), b = ringAt(row, s + 1);
            const Vector3 c = ringAt(row + 1, s), d = ringAt(row + 1, s + 1);
            // Poles collapse one triangle of each quad; skip those.
            if ((a - b).SqrMagnitude() > 1e-10f) Add(a, b, d, inside, vertices, triangles);
            if ((c - d).SqrMagnitude() > 1e-10f) Add(a, d, c, inside, vertices, triangles);
        }
}

}  // namespace Engine
