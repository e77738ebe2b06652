#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

namespace Engine {
class RendererComponent;
}

namespace KorVane::Debugging {

// Puts one material into every slot of the active renderers on its object and below it.
class MaterialReplacer : public Engine::Component {
    BRAKMOR_REFLECTED(MaterialReplacer, Engine::Component)

public:
    Engine::AssetRef<Engine::Material> NewMaterial;
    bool ReplaceMaterialsOnStart = true;

    void OnCreate() override;
    void ReplaceMaterials();

private:
    std::vector<Engine::Ref<Engine::RendererComponent>> _renderers;
};

}  // namespace KorVane::Debugging
