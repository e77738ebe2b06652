#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Mesh;
}

class MeshExtensions {
public:
    // Signed volume of the tetrahedron (origin, p1, p2, p3).
    static float SignedVolumeOfTriangle(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3);
    // Enclosed volume of a closed mesh, in mesh space, whatever its (consistent) winding.
    static float GetVolume(const Engine::Mesh& mesh);

    // Combines several meshes into one output, one mesh per index, so that the indices can
    // be spread over workers. The caller sizes the outputs and fills the per-mesh arrays.
    struct ProcessMeshDataJob {
        std::vector<const Engine::Mesh*> Meshes;
        std::vector<int> VertexStart;
        std::vector<int> IndexStart;
        std::vector<Engine::Matrix4x4> Transforms;
        std::vector<Engine::Bounds> MeshBounds;  // box of each mesh's written positions

        std::vector<Engine::Vector3> OutputVertices;
        std::vector<Engine::Vector3> OutputNormals;
        std::vector<Engine::Vector2> OutputUVs;
        std::vector<std::uint32_t> OutputIndices;

        void CreateInputArrays(int meshCount);
        void Execute(int index);
    };
};
