/*
 * Builds a ribbon mesh along a line of points, turned towards the viewer. Each point becomes two
 * vertices, offset by half its width across both the line and the view direction, and neighbouring
 * pairs are joined by two triangles. The arrays are completed first and then replace the mesh's
 * content. The result fits one viewer position, so it must be rebuilt when the viewer or the
 * points move.
 */
#include "engine/render/CameraFacingStrip.h"

#include "engine/math/Color32.h"

namespace Engine {

void BuildCameraFacingStrip(Mesh& mesh, std::span<const StripPoint> points, Vector3 viewer, bool loop) {
    const size_t n = points.size();
    if (n < 2) {
        mesh.Clear();
        return;
    }
    // A loop repeats its first point at the end, so the seam has vertices with texture coordinates
    // 0 and 1. Four points give five pairs at 0, 0.25, 0.5, 0.75 and 1.
    const size_t count = loop ? n + 1 : n;
    std::vector<Vector3> positions, normals;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    positions.reserve(count * 2);
    for (size_t k = 0; k < count; ++k) {
        const size_t i = k % n;
        const Vector3 p = points[i].position;
        // An open end uses itself as the missing neighbour, while a loop wraps around, giving both
        // seam pairs the same tangent.
        const Vector3 prev = points[k == 0 ? (loop ? n - 1 : 0) : (k - 1) % n].position;
        const Vector3 next = points[k + 1 < count ? (k + 1) % n : (loop ? 1 % n : n - 1)].position;
        Vector3 tangent = (next - prev).Normalized();
        // Neighbours at the same position give no direction, so a fixed one is used.
        if (tangent.SqrMagnitude() == 0) tangent = Vector3::Forward();
        const Vector3 toViewer = (viewer - p).Normalized();
        Vector3 side = Vector3::Cross(tangent, toViewer).Normalized();
        // The cross product vanishes when the line points straight at the viewer, so the up axis
        // replaces the view direction.
        if (side.SqrMagnitude() == 0) side = Vector3::Cross(tangent, Vector3::Up()).Normalized();
        const Vector3 half = side * (points[i].width * 0.5f);
        const Color32 c(points[i].color);
        const float v = static_cast<float>(k) / static_cast<float>(count - 1);
        positions.push_back(p - half);
        positions.push_back(p + half);
        normals.push_back(toViewer);
        normals.push_back(toViewer);
        colors.push_back(c);
        colors.push_back(c);
        uvs.push_back({v, 0});
        uvs.push_back({v, 1});
        if (k > 0) {
            // First vertex of the previous pair: at k = 1 the triangles are 0, 1, 3 and 0, 3, 2.
            const auto b = static_cast<uint32_t>(2 * (k - 1));
            // Clockwise seen from the viewer, as the side vector is chosen.
            indices.insert(indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    mesh.Clear();
    // Larger meshes exceed what 16-bit indices can address.
    if (positions.size() > 65535) mesh.SetIndexFormat(IndexFormat::UInt32);
    mesh.SetVertices(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(std::move(uvs));
    mesh.SetTriangles(indices, 0);
}

}  // namespace Engine
