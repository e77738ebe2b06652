/*
 * Flattens a mesh into a UI rectangle by mapping a bounding box onto it. FillMesh moves the
 * vertices by the optional transformation, normalises x and y against the box, subtracts the
 * layout pivot and scales the result to rectangle units. TransformVertex and
 * InverseTransformVertex apply only the plain stretch, between mesh space and world space, so they
 * agree with the drawn vertices only when neither the transformation nor the aspect ratio alters
 * the result.
 */
#include "framework/UI/CanvasMesh.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiMesh.h"
#include "framework/Helpers/Extensions/BoundsExtensions.h"

namespace KorVane::UI {

using Engine::Vector2;
using Engine::Vector3;

BRAKMOR_REFLECT(CanvasMesh) {
    type.Field("Mesh", &CanvasMesh::Mesh)
        .Field("MeshMaterial", &CanvasMesh::MeshMaterial)
        .Field("PreserveAspectRatio", &CanvasMesh::PreserveAspectRatio)
        .Field("MeshTransformation", &CanvasMesh::MeshTransformation)
        .Field("RecalcMeshBoundsToFitIntoRect", &CanvasMesh::RecalcMeshBoundsToFitIntoRect)
        .Field("ContinousUpdate", &CanvasMesh::ContinousUpdate);
}

namespace {
// A box flat along an axis maps that axis onto the rectangle's centre instead of dividing by 0.
float Normalised(float v, float min, float size) { return size > 1e-12f ? (v - min) / size : 0.5f; }
}  // namespace

const Engine::Texture* CanvasMesh::MainTexture() const {
    return MeshMaterial && MeshMaterial->texture ? MeshMaterial->texture.get() : nullptr;
}

// Scales first, then rotates, then translates, using the object's local values only; its parents
// have no influence.
Vector3 CanvasMesh::MeshTransformVertex(Vector3 point) const {
    const Engine::SceneObject* t = MeshTransformation.Get();
    if (!t) return point;
    const Engine::SceneNode& n = t->Node();
    return n.LocalRotation() * Vector3::Scale(point, n.LocalScale()) + n.LocalPosition();
}

// Dereferences Mesh, so callers must check it for null first.
void CanvasMesh::MeshBox(Vector2& min, Vector2& size) const {
    const Engine::Bounds& b = Mesh->GetBounds();
    min = {b.center.x - b.extents.x, b.center.y - b.extents.y};
    size = {2 * b.extents.x, 2 * b.extents.y};
}

void CanvasMesh::FillMesh(Engine::UiMesh& out) const {
    out.Clear();
    if (!Mesh) return;
    const auto& positions = Mesh->Positions();
    const auto& uvs = Mesh->UVs();
    // A UV list shorter than the vertex list is not used at all; the vertices then get zero
    // coordinates.
    const bool hasUvs = uvs.size() >= positions.size();
    Vector2 min, size;
    MeshBox(min, size);
    const Engine::Rect rect = DrawRect();
    const float w = rect.width, h = rect.height;
    const Vector2 pivot = Layout().Pivot();

    const bool transformed = MeshTransformation.Get() != nullptr;
    if (transformed && RecalcMeshBoundsToFitIntoRect) {
        const Engine::Bounds& b = Mesh->GetBounds();
        std::array<Vector3, 8> corners;
        // The three low bits of i pick minimum or maximum per axis: i = 5 (binary 101) takes
        // maximum x, minimum y and maximum z. All eight corners are needed because a rotation can
        // make any of them the outermost.
        for (int i = 0; i < 8; ++i) {
            const Vector3 c{i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y,
                            i & 4 ? b.Max().z : b.Min().z};
            corners[static_cast<size_t>(i)] = MeshTransformVertex(c);
        }
        const Engine::Bounds fit = BoundsExtensions::FromVertices(b, corners);
        min = {fit.Min().x, fit.Min().y};
        size = {fit.Size().x, fit.Size().y};
    }

    // Each axis is stretched over the rectangle; keeping the aspect scales both axes alike, by
    // the largest factor that keeps the mesh inside.
    Vector2 scale{w, h};
    if (PreserveAspectRatio && !RecalcMeshBoundsToFitIntoRect) {
        // A flat axis borrows the other axis's factor so that it does not limit the scale. A 2 by
        // 2 box in a 200 by 100 rectangle gives kx = 100 and ky = 50, so k = 50 and the mesh is
        // drawn 100 by 100.
        const float kx = size.x > 1e-12f ? w / size.x : h / std::max(size.y, 1e-12f);
        const float ky = size.y > 1e-12f ? h / size.y : kx;
        const float k = std::min(kx, ky);
        scale = {size.x > 1e-12f ? size.x * k : 0, size.y > 1e-12f ? size.y * k : 0};
    }

    const Engine::Color32 color(GetColor());
    out.vertices.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 v = transformed ? MeshTransformVertex(positions[i]) : positions[i];
        // Points in the box normalise to 0..1. With pivot 0.5 and a scale of 200, the left edge
        // lands at -100 and the right edge at 100. A scale smaller than the rectangle shrinks the
        // mesh towards the pivot.
        const Vector2 p{(Normalised(v.x, min.x, size.x) - pivot.x) * scale.x,
                        (Normalised(v.y, min.y, size.y) - pivot.y) * scale.y};
        out.AddVertex(p, color, hasUvs ? uvs[i] : Vector2{});
    }
    const auto& indices = Mesh->Indices();
    // The bound on i + 2 leaves out an incomplete triangle at the end of the index list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) out.AddTriangle(indices[i], indices[i + 1], indices[i + 2]);
}

Vector3 CanvasMesh::TransformVertex(Vector3 meshPoint) const {
    // With no mesh there is no box to stretch, so the point is taken as already local.
    if (!Mesh) return Node().TransformPoint(meshPoint);
    Vector2 min, size;
    MeshBox(min, size);
    const Engine::Rect rect = DrawRect();
    const Vector2 pivot = Layout().Pivot();
    const Vector3 local{(Normalised(meshPoint.x, min.x, size.x) - pivot.x) * rect.width,
                        (Normalised(meshPoint.y, min.y, size.y) - pivot.y) * rect.height, 0};
    return Node().TransformPoint(local);
}

Vector3 CanvasMesh::InverseTransformVertex(Vector3 worldPoint) const {
    const Vector3 local = Node().InverseTransformPoint(worldPoint);
    if (!Mesh) return local;
    Vector2 min, size;
    MeshBox(min, size);
    const Engine::Rect rect = DrawRect();
    const Vector2 pivot = Layout().Pivot();
    auto back = [](float l, float extent, float pv, float mn, float sz) {
        // Undoes the stretch: with width 200, pivot 0.5 and a box from -1 to 1, local 50 becomes
        // (0.25 + 0.5) * 2 - 1 = 0.5. A rectangle of zero extent cannot be inverted and yields the
        // box centre.
        return extent != 0 ? (l / extent + pv) * sz + mn : mn + sz * 0.5f;
    };
    // The stretch discards depth, so z cannot be recovered and is set to 0.
    return {back(local.x, rect.width, pivot.x, min.x, size.x), back(local.y, rect.height, pivot.y, min.y, size.y), 0};
}

}  // namespace KorVane::UI
