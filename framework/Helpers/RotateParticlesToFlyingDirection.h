#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/particles/Particle.h"

namespace Engine {
class ParticleSystem;
}

namespace KorVane::Helpers {

// Turns every live particle of the system on its object along its velocity.
class RotateParticlesToFlyingDirection : public Engine::Component {
    BRAKMOR_REFLECTED(RotateParticlesToFlyingDirection, Engine::Component)

public:
    bool Use3dRotation = false;
    // Where the particle's sprite points.
    Engine::Vector2 spriteDirection{1, 0};

    void OnCreate() override;
    void OnAfterUpdate() override;

private:
    Engine::Ref<Engine::ParticleSystem> particleSystem_;
    std::vector<Engine::Particle> particles_;
};

}  // namespace KorVane::Helpers
