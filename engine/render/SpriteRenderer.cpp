/*
 * Turns a sprite, tint, size and flips into a four-vertex quad and picks the material to draw it
 * with. The results are kept in a per-renderer cache that the const methods update: the quad is
 * rebuilt only when a recorded input differs, the material looked up again only when the base or
 * texture id does. Looked-up materials sit in one process-wide map that holds them until exit.
 */
#include "engine/render/SpriteRenderer.h"

#include <map>
#include <utility>

#include "engine/render/Mesh.h"

namespace Engine {

BRAKMOR_REFLECT(SpriteRenderer) {
    type.Field("Sprite", &SpriteRenderer::SpriteAsset)
        .Field("Color", &SpriteRenderer::Tint)
        .Field("Size", &SpriteRenderer::Size)
        .Field("FlipX", &SpriteRenderer::FlipX)
        .Field("FlipY", &SpriteRenderer::FlipY);
}

struct SpriteRenderer::Cache {
    Mesh mesh;
    const Sprite* sprite = nullptr;
    Color tint;
    Vector2 size;
    bool flipX = false, flipY = false, built = false;
    // Keyed by (base material id, texture id).
    mutable std::shared_ptr<const Material> material;
    mutable uint64_t materialBase = 0, materialTexture = 0;
};

SpriteRenderer::SpriteRenderer() : cache_(std::make_unique<Cache>()) {}
SpriteRenderer::~SpriteRenderer() = default;

const Mesh* SpriteRenderer::MeshToDraw() const {
    const Sprite* s = SpriteAsset.get();
    if (!s) return nullptr;
    Cache& c = *cache_;
    if (c.built && c.sprite == s && c.tint == Tint && c.size == Size && c.flipX == FlipX && c.flipY == FlipY)
        return &c.mesh;
    // Both components of Size must be positive to count; otherwise a 200x100 pixel sprite at 100
    // pixels per unit becomes 2x1 units.
    const Vector2 size = (Size.x > 0 && Size.y > 0) ? Size : Vector2{s->Width(), s->Height()} / s->PixelsPerUnit();
    // Puts the pivot at the node's origin: pivot 0.5 and width 2 span x from -1 to 1.
    const float x0 = -s->Pivot().x * size.x, y0 = -s->Pivot().y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    Rect uv = s->UvRect();
    float u0 = uv.XMin(), u1 = uv.XMax(), v0 = uv.YMin(), v1 = uv.YMax();
    // Flipping swaps texture coordinates, not corners, so the winding and the facing stay the
    // same.
    if (FlipX) std::swap(u0, u1);
    if (FlipY) std::swap(v0, v1);
    const Color32 col(Tint);
    c.mesh.Clear();
    c.mesh.SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    c.mesh.SetNormals(std::vector<Vector3>(4, Vector3::Back()));
    c.mesh.SetColors(std::vector<Color32>(4, col));
    c.mesh.SetUVs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    static constexpr uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    c.mesh.SetTriangles(quad, 0);
    c.sprite = s;
    c.tint = Tint;
    c.size = Size;
    c.flipX = FlipX;
    c.flipY = FlipY;
    c.built = true;
    return &c.mesh;
}

const Material& SpriteRenderer::MaterialForSubMesh(int) const {
    const Material& base = Materials.empty() || !Materials[0] ? *Material::DefaultUnlitTransparent() : *Materials[0];
    const Texture* texture = SpriteAsset && SpriteAsset->GetTexture() ? SpriteAsset->GetTexture().get() : nullptr;
    if (!texture) return base;
    // One material per (base, texture) for the whole process, so equal sprites batch.
    static std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<Material>> shared;
    Cache& c = *cache_;
    if (!c.material || c.materialBase != base.Id() || c.materialTexture != texture->Id()) {
        auto& slot = shared[{base.Id(), texture->Id()}];
        if (!slot) {
            // Cloned so that setting the texture leaves the base material, which other renderers
            // may use, unchanged.
            slot = base.Clone();
            slot->texture = SpriteAsset->GetTexture();
        }
        c.material = slot;
        c.materialBase = base.Id();
        c.materialTexture = texture->Id();
    }
    return *c.material;
}

}  // namespace Engine
