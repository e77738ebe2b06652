#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace Engine {

class Camera;
class Mesh;

// Base of everything that draws a mesh: submesh i is drawn with material slot i (the last
// slot repeats when there are fewer materials than submeshes; none draws the default).
class RendererComponent : public Component {
    BRAKMOR_REFLECTED(RendererComponent, Engine::Component)

public:
    RendererComponent();
    ~RendererComponent() override;

    std::vector<AssetRef<Material>> Materials;  // the shared materials, slot by slot
    // The sun's shadow: opaque submeshes cast it; lit ones are darkened by it.
    bool CastShadows = true;
    bool ReceiveShadows = true;

    const AssetRef<Material>& SharedMaterial() const;
    void SetSharedMaterial(AssetRef<Material> material);
    const std::vector<AssetRef<Material>>& SharedMaterials() const { return Materials; }
    void SetSharedMaterials(std::vector<AssetRef<Material>> materials);
    // This renderer's own copy of slot 0, made on first use (and put into the slot).
    Material& GetMaterial();
    // Own copies of every slot.
    std::vector<Material*> GetMaterials();
    // The material a submesh draws with.
    virtual const Material& MaterialForSubMesh(int subMesh) const;

    // What is drawn; null draws nothing.
    virtual const Mesh* MeshToDraw() const = 0;
    virtual Matrix4x4 DrawMatrix() const;
    // Mesh bounds in world space (the box around the transformed mesh box).
    Bounds WorldBounds() const;
    // Lines and trails face the camera: they rebuild their mesh for each camera.
    virtual void PrepareForCamera(const Camera&) {}

    // Drawn by at least one camera in the last frame.
    bool IsVisible() const { return visible_; }

    // Every renderer that exists (active or not), in creation order.
    static const std::vector<RendererComponent*>& All();

    // Renderer bookkeeping, per camera pass.
    uint32_t lodHiddenPass = 0;
    void SetVisible(bool v) { visible_ = v; }

private:
    Material& OwnCopy(size_t slot);
    std::vector<std::shared_ptr<Material>> owned_;
    bool visible_ = false;
};

}  // namespace Engine
