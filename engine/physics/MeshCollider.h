#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

class btTriangleIndexVertexArray;

namespace Engine {

// Triangle geometry: a static triangle mesh, or its convex hull when Convex is set. A
// triangle mesh cannot move as a dynamic body; on one it falls back to the hull (logged).
class MeshCollider : public Collider {
    BRAKMOR_REFLECTED(MeshCollider, Collider)
public:
    static void DeclareFields(TypeBuilder<MeshCollider>& type);
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<const PhysicsMesh>& Mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);
    // A copy of triangle geometry, such as a render mesh's positions and its whole index list;
    // triangles naming a vertex that does not exist are left out (logged). The count kept.
    int SetTriangles(std::span<const Vector3> vertices, std::span<const uint32_t> indices);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    void AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    bool convex_ = false;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

}  // namespace Engine
