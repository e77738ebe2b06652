/*
 * Registers itself with the animation system while enabled and, on Evaluate, runs its active
 * layers in list order. Layers builds the list on first use, so Evaluate and FindLayer need no
 * earlier Build call.
 */
#include "engine/animation/RigBuilder.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/RigLayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

BRAKMOR_REFLECT(RigBuilder) { type.Field("Layers", &RigBuilder::layers_); }

void RigBuilder::OnEnable() {
    World::Current().System<AnimationSystem>().Add(*this);
    registered_ = true;
}

void RigBuilder::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (auto* system = World::Current().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void RigBuilder::Build() {
    // Decided on the first build only, while the list holds nothing but loaded entries. On a later
    // build, layers gathered from the hierarchy would pass for listed ones and new layers would
    // never be picked up.
    if (!built_) listed_ = !layers_.empty();
    if (!listed_) {
        std::vector<RigLayer*> found;
        Owner().GetComponentsInChildren(found, true);
        layers_.assign(found.begin(), found.end());
    }
    for (const auto& l : layers_)
        if (l) l->Build();
    built_ = true;
}

const std::vector<Ref<RigLayer>>& RigBuilder::Layers() {
    if (!built_) Build();
    return layers_;
}

RigLayer* RigBuilder::FindLayer(std::string_view name) {
    for (const auto& l : Layers())
        if (l && l->Name() == name) return l.Get();
    return nullptr;
}

void RigBuilder::Evaluate() {
    for (const auto& ref : Layers())
        if (RigLayer* l = ref.Get(); l && l->IsActiveAndEnabled()) l->Evaluate();
}

}  // namespace Engine
