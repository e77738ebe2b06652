/*
 * Bursts particles from a main system and its child systems together. The constructor collects the
 * children once; Emit moves the main node first, which carries the children along, and then
 * EmitAll fires them all.
 */
#include "framework/Helpers/SharedParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

namespace KorVane::Helpers {

SharedParticleSystem::SharedParticleSystem(Engine::ParticleSystem& mainSystem) : MainSystem(&mainSystem) {
    // Grandchildren are not visited, and children attached later are not picked up.
    for (const Engine::SceneNode* child : mainSystem.Node().Children())
        if (auto* system = child->Owner().GetComponent<Engine::ParticleSystem>()) ChildSystems.emplace_back(system);
}

// Leaves the rotation alone, so a rotation set by an earlier call of the other overload still
// applies.
void SharedParticleSystem::Emit(int count, Engine::Vector3 position) {
    Engine::ParticleSystem* main = MainSystem.Get();
    if (!main) return;
    main->Node().SetPosition(position);
    EmitAll(count);
}

void SharedParticleSystem::Emit(int count, Engine::Vector3 position, Engine::Quaternion rotation) {
    Engine::ParticleSystem* main = MainSystem.Get();
    if (!main) return;
    main->Node().SetPositionAndRotation(position, rotation);
    EmitAll(count);
}

// Callers have already checked MainSystem; a child destroyed since construction is skipped. With
// two children, a count of 10 gives 30 particles.
void SharedParticleSystem::EmitAll(int count) {
    MainSystem->Emit(count);
    for (const auto& child : ChildSystems)
        if (Engine::ParticleSystem* system = child.Get()) system->Emit(count);
}

}  // namespace KorVane::Helpers
