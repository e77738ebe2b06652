#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

// Triangle geometry for a MeshCollider: vertices in the object's local space and three
// indices per triangle. Shared, immutable once handed to a collider.
struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace Engine
