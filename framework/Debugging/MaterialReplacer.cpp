/*
 * Gathers the renderers under its object once, at creation, and gives them one shared material,
 * either at once or when ReplaceMaterials is called later.
 */
#include "framework/Debugging/MaterialReplacer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RendererComponent.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(MaterialReplacer) {
    type.Field("NewMaterial", &MaterialReplacer::NewMaterial)
        .Field("ReplaceMaterialsOnStart", &MaterialReplacer::ReplaceMaterialsOnStart);
}

void MaterialReplacer::OnCreate() {
    std::vector<Engine::RendererComponent*> found;
    Owner().GetComponentsInChildren(found, false);
    _renderers.assign(found.begin(), found.end());
    if (ReplaceMaterialsOnStart) ReplaceMaterials();
}

void MaterialReplacer::ReplaceMaterials() {
    // A renderer destroyed since OnCreate leaves an empty reference and is skipped. The slot count
    // is kept: three materials become three times NewMaterial.
    for (const auto& ref : _renderers)
        if (Engine::RendererComponent* r = ref.Get())
            r->SetSharedMaterials(
                std::vector<Engine::AssetRef<Engine::Material>>(r->SharedMaterials().size(), NewMaterial));
}

}  // namespace KorVane::Debugging
