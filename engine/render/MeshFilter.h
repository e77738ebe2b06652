#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
    BRAKMOR_REFLECTED(MeshFilter, Engine::Component)

public:
    AssetRef<Mesh> SharedMesh;  // "Mesh" in content

    bool AllowsMultiple() const override { return false; }
};

}  // namespace Engine
