#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite as a quad in the node's XY plane, facing -Z. The sprite's texture replaces
// the material's; sprites of one texture share a material, so they batch.
class SpriteRenderer : public RendererComponent {
    BRAKMOR_REFLECTED(SpriteRenderer, Engine::RendererComponent)

public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    AssetRef<Sprite> SpriteAsset;  // "Sprite" in content
    Color Tint = Color::White();   // "Color"
    // World size; zero: the sprite's pixels / pixels per unit.
    Vector2 Size;
    bool FlipX = false;
    bool FlipY = false;

    bool AllowsMultiple() const override { return false; }
    const Mesh* MeshToDraw() const override;
    const Material& MaterialForSubMesh(int subMesh) const override;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace Engine
