#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class BlendMode : uint8_t { Opaque, Transparent };

// How a surface is drawn: colour (x vertex colour x texture), lit by the sun and ambient
// or unlit, opaque or alpha-blended. Renderers share materials; a renderer's own copy is
// made by MeshRenderer::GetMaterial so changes stay on that renderer.
class Material : public Asset {
public:
    Material();
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // Unique per material; draws are batched by it.
    uint64_t Id() const { return id_; }

    Color color = Color::White();
    std::shared_ptr<const Texture> texture;  // null: white
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    // Draw order within the opaque or transparent pass; lower first.
    int renderQueue = 0;
    bool fog = true;

    bool IsTransparent() const { return blend == BlendMode::Transparent; }
    // Everything but the colour, which draws can carry per instance or per vertex: materials
    // alike in this draw together.
    bool SameDrawState(const Material& o) const {
        return texture == o.texture && lit == o.lit && blend == o.blend && renderQueue == o.renderQueue && fog == o.fog;
    }
    // A copy named "<name> (Instance)" with a new id.
    std::shared_ptr<Material> Clone() const;

    // Lit opaque white, used when a renderer has no material.
    static const std::shared_ptr<const Material>& Default();
    // Unlit transparent white, for sprites, lines and trails without a material.
    static const std::shared_ptr<const Material>& DefaultUnlitTransparent();

private:
    uint64_t id_;
};

}  // namespace Engine
