/*
 * Builds Bullet shapes from triangle geometry and lists those triangles in world space. Geometry
 * arrives through SetMesh, directly or by way of SetTriangles, which first copies and filters it;
 * setters then call ShapeChanged. CreateShape later picks a hull or a triangle shape from mesh_,
 * convex_ and the body's state. The triangle shape reads the vertex and index arrays in place, so
 * their storage must not change while it is in use.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

BRAKMOR_REFLECT(MeshCollider) { MeshCollider::DeclareFields(type); }

void MeshCollider::DeclareFields(TypeBuilder<MeshCollider>& type) { type.Field("Convex", &MeshCollider::convex_); }

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

int MeshCollider::SetTriangles(std::span<const Vector3> vertices, std::span<const uint32_t> indices) {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices.assign(vertices.begin(), vertices.end());
    mesh->indices.reserve(indices.size() - indices.size() % 3);
    size_t dropped = 0;
    // Only whole triangles are visited: 8 indices give triangles at 0 and 3, and the last two are
    // counted below as stray.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
            ++dropped;
            continue;
        }
        // Indices go in unchanged because all vertices were copied, including ones no kept
        // triangle uses.
        mesh->indices.insert(mesh->indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped > 0 || indices.size() % 3 != 0)
        Log::Error("MeshCollider on '" + Owner().Name() + "': left out " + std::to_string(dropped) +
                   " triangles with vertices out of range and " + std::to_string(indices.size() % 3) +
                   " stray indices");
    // Read the count first, since the move below leaves the local pointer null.
    const int kept = mesh->TriangleCount();
    SetMesh(std::move(mesh));
    return kept;
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    const bool valid = mesh_ && mesh_->TriangleCount() > 0;
    const RigidBody* body = Body();
    bool convex = convex_;
    // Only the local flag changes, so convex_ keeps the requested setting and a later rebuild
    // under a kinematic body gives triangles again.
    if (!convex && valid && body && !body->IsKinematic()) {
        Log::Warning("MeshCollider on '" + Owner().Name() + "': a triangle mesh cannot be dynamic; using its hull");
        convex = true;
    }
    if (!valid) {
        // Nothing to collide with: a tiny hull at the origin keeps the object well-formed.
        auto hull = std::make_unique<btConvexHullShape>();
        hull->addPoint(btVector3(0, 0, 0));
        return hull;
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Scale is baked into the points. Passing false puts off the bounds update, which then
        // runs once after the loop instead of per point.
        for (const Vector3& v : mesh_->vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        return hull;
    }
    // Bullet reads the mesh's own arrays; mesh_ keeps them alive as long as the shape.
    auto* data = const_cast<PhysicsMesh*>(mesh_.get());
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        data->TriangleCount(), reinterpret_cast<int*>(data->indices.data()), 3 * static_cast<int>(sizeof(uint32_t)),
        static_cast<int>(data->vertices.size()), &data->vertices[0].x, static_cast<int>(sizeof(Vector3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    // Bullet applies the scale here, leaving the shared arrays in local space for other users of
    // the mesh.
    if (!(scale == Vector3::One())) shape->setLocalScaling(ToBt(scale));
    return shape;
}

void MeshCollider::AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
    if (!mesh_) return;
    const Matrix4x4& m = Node().LocalToWorld();
    // Three floats make one vertex, so with 12 floats already present first is 4 and this mesh's
    // index 2 becomes 6.
    const int first = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : mesh_->vertices) {
        const Vector3 w = m.MultiplyPoint3x4(v);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    for (uint32_t i : mesh_->indices) triangles.push_back(first + static_cast<int>(i));
}

}  // namespace Engine
