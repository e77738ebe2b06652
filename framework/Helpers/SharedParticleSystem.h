#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class ParticleSystem;
}

namespace KorVane::Helpers {

// One emitter and the emitters on its direct children, fired at any position (the level
// director hands them out). They should simulate in world space, since the node moves.
class SharedParticleSystem {
public:
    explicit SharedParticleSystem(Engine::ParticleSystem& mainSystem);

    Engine::Ref<Engine::ParticleSystem> MainSystem;
    // Direct children that carry a particle system, in child order.
    std::vector<Engine::Ref<Engine::ParticleSystem>> ChildSystems;

    // `count` particles on the main system and `count` on every child, at the position.
    void Emit(int count, Engine::Vector3 position);
    void Emit(int count, Engine::Vector3 position, Engine::Quaternion rotation);

private:
    void EmitAll(int count);
};

}  // namespace KorVane::Helpers
