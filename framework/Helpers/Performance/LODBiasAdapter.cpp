/*
 * Writes the monitor's smoothed score, capped at 1, into the global level-of-detail bias each
 * frame. OnEnable captures the bias before the first write, and OnDisable returns it.
 * DebugLODVisibility stands apart from that cycle: it repaints renderers by level and keeps no
 * record of their former materials.
 */
#include "framework/Helpers/Performance/LODBiasAdapter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/LodGroup.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RendererComponent.h"
#include "framework/Helpers/Performance/PerformanceMonitor.h"

namespace KorVane::Helpers::Performance {

BRAKMOR_REFLECT(LODBiasAdapter) {
    type.Field("DefaultMaterial", &LODBiasAdapter::DefaultMaterial)
        .Field("LODMaterials", &LODBiasAdapter::LODMaterials);
}

namespace {
void FillSlots(Engine::RendererComponent& renderer, const Engine::AssetRef<Engine::Material>& material) {
    // At least one slot is filled, so a renderer without materials still receives the given one.
    const size_t slots = std::max<size_t>(renderer.SharedMaterials().size(), 1);
    renderer.SetSharedMaterials(std::vector<Engine::AssetRef<Engine::Material>>(slots, material));
}
}  // namespace

void LODBiasAdapter::OnEnable() {
    sceneBias_ = Engine::QualitySettings::LodBias();
    adjusted_ = false;
}

void LODBiasAdapter::OnStart() { perfMon_ = PerformanceMonitor::Instance(); }

void LODBiasAdapter::OnAfterUpdate() {
    if (!perfMon_) return;
    Engine::QualitySettings::SetLodBias(perfMon_->PerformanceAverageClamped());
    adjusted_ = true;
}

void LODBiasAdapter::OnDisable() {
    // If no update wrote the bias, nothing is put back, so a value set elsewhere in the meantime
    // survives.
    if (adjusted_) Engine::QualitySettings::SetLodBias(sceneBias_);
    adjusted_ = false;
}

void LODBiasAdapter::DebugLODVisibility() {
    if (DefaultMaterial) {
        std::vector<Engine::RendererComponent*> renderers;
        Engine::World::Current().FindAllActive(renderers);
        for (Engine::RendererComponent* r : renderers) FillSlots(*r, DefaultMaterial);
    }
    if (LODMaterials.empty()) return;
    for (Engine::LodGroup* group : Engine::LodGroup::All()) {
        // Levels beyond the shorter list are left alone: with three levels and two materials, the
        // level at index 2 keeps what it had.
        const size_t levels = std::min(group->Levels.size(), LODMaterials.size());
        for (size_t j = 0; j < levels; ++j) {
            if (!LODMaterials[j]) continue;
            for (const auto& renderer : group->Levels[j].Renderers)
                if (renderer) FillSlots(*renderer.Get(), LODMaterials[j]);
        }
    }
}

}  // namespace KorVane::Helpers::Performance
