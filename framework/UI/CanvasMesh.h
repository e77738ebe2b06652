#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class SceneObject;
}

namespace KorVane::UI {

// A 3D mesh flattened (x and y) into the UI rectangle, so screens can show models that sort
// and mask with the rest of the UI.
class CanvasMesh : public Engine::Graphic {
    BRAKMOR_REFLECTED(CanvasMesh, Engine::Graphic)

public:
    Engine::AssetRef<Engine::Mesh> Mesh;
    // Only its texture is used.
    Engine::AssetRef<Engine::Material> MeshMaterial;
    // Scales the mesh uniformly to the largest size that fits the rectangle.
    bool PreserveAspectRatio = true;
    // Optional: its local position, rotation and scale are applied to the mesh.
    Engine::Ref<Engine::SceneObject> MeshTransformation;
    // With a transformation: fit the transformed mesh's box into the rectangle.
    bool RecalcMeshBoundsToFitIntoRect = true;
    // Kept for content: the UI rebuilds every graphic at every draw anyway.
    bool ContinousUpdate = false;

    const Engine::Texture* MainTexture() const override;
    void FillMesh(Engine::UiMesh& mesh) const override;

    // The stretch of the mesh box onto the rectangle (without transformation or aspect) and back.
    Engine::Vector3 TransformVertex(Engine::Vector3 meshPoint) const;
    Engine::Vector3 InverseTransformVertex(Engine::Vector3 worldPoint) const;
    Engine::Vector3 MeshTransformVertex(Engine::Vector3 point) const;

private:
    // Minimum and size of the mesh box in x and y.
    void MeshBox(Engine::Vector2& min, Engine::Vector2& size) const;
};

}  // namespace KorVane::UI
