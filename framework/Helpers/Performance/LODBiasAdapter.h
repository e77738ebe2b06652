#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

namespace KorVane::Helpers::Performance {

class PerformanceMonitor;

// Lowers the global level-of-detail bias with the smoothed performance; gives the bias it
// found back when it goes.
class LODBiasAdapter : public Engine::Component {
    BRAKMOR_REFLECTED(LODBiasAdapter, Engine::Component)

public:
    Engine::AssetRef<Engine::Material> DefaultMaterial;
    std::vector<Engine::AssetRef<Engine::Material>> LODMaterials;

    // A visual check while playing: every renderer gets DefaultMaterial, then the renderers of
    // each level of detail get that level's entry of LODMaterials.
    void DebugLODVisibility();

    void OnEnable() override;
    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDisable() override;

private:
    Engine::Ref<PerformanceMonitor> perfMon_;
    float sceneBias_ = 1;
    bool adjusted_ = false;
};

}  // namespace KorVane::Helpers::Performance
