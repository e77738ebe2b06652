/*
 * Gives each constructed material, copies included, its own id and supplies two shared default
 * materials.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<uint64_t> nextMaterialId{1};
}

Material::Material() : id_(nextMaterialId++) {}

// Fields are listed by hand because the id must not be copied: a field added to Material needs a
// line here, or Clone loses it. The texture itself is shared, not duplicated.
Material::Material(const Material& other)
    : Asset(other),
      color(other.color),
      texture(other.texture),
      lit(other.lit),
      blend(other.blend),
      renderQueue(other.renderQueue),
      fog(other.fog),
      id_(nextMaterialId++) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->SetAssetName(AssetName() + " (Instance)");
    return copy;
}

const std::shared_ptr<const Material>& Material::Default() {
    // Built on the first call and then shared by every caller, hence const.
    static const std::shared_ptr<const Material> m = [] {
        auto d = std::make_shared<Material>();
        d->SetAssetName("Default");
        return d;
    }();
    return m;
}

const std::shared_ptr<const Material>& Material::DefaultUnlitTransparent() {
    static const std::shared_ptr<const Material> m = [] {
        auto d = std::make_shared<Material>();
        d->SetAssetName("Default Unlit");
        d->lit = false;
        d->blend = BlendMode::Transparent;
        return d;
    }();
    return m;
}

}  // namespace Engine
