/*
 * Swaps an intact model for its separate pieces by toggling two lists of renderers gathered at
 * creation. FragmentActivator calls the switch when a piece breaks loose, and the pieces that are
 * still static then go to the merger.
 */
#include "framework/Combat/Fragments/FragParent.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RendererComponent.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(FragParent) {}

void FragParent::OnCreate() {
    std::vector<Engine::RendererComponent*> found;
    Owner().GetComponents(found);
    // Without a model of its own the object leaves both lists empty, so later switches do nothing.
    if (found.empty()) return;
    for (Engine::RendererComponent* r : found) mainModelRenderers_.emplace_back(r);
    // Only direct children that are active now count as pieces.
    for (Engine::SceneNode* child : Node().Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        found.clear();
        child->Owner().GetComponents(found);
        for (Engine::RendererComponent* r : found) fragmentRenderers_.emplace_back(r);
    }
    ActivateFragmentRenderers(false);
}

void FragParent::ActivateFragmentRenderers(bool enabled) {
    for (const auto& ref : mainModelRenderers_)
        if (Engine::RendererComponent* r = ref.Get()) r->SetEnabled(!enabled);
    CombinedMeshChunksManager* merger = nullptr;
    for (const auto& ref : fragmentRenderers_) {
        Engine::RendererComponent* r = ref.Get();
        if (!r) continue;
        r->SetEnabled(enabled);
        // The piece just shot loose is in this list too; the activator has already cleared its
        // static flag, so it is shown but not merged.
        if (!enabled || !r->Owner().IsStatic()) continue;
        if (!merger) merger = CombinedMeshChunksManager::Instance();
        if (merger) merger->AddFragmentNoCombine(r->Owner());
    }
}

}  // namespace KorVane::Combat::Fragments
