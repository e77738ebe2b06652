/*
 * Each after-update copies the live particles of the object's system into a buffer, changes their
 * rotations there and writes them back, which is what makes the new rotations count. OnCreate
 * looks the system up and sizes the buffer; without a system the update does nothing.
 */
#include "framework/Helpers/RotateParticlesToFlyingDirection.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/Helpers/Extensions/VectorExtensions.h"

namespace KorVane::Helpers {

BRAKMOR_REFLECT(RotateParticlesToFlyingDirection) {
    type.Field("Use3dRotation", &RotateParticlesToFlyingDirection::Use3dRotation);
    type.Field("spriteDirection", &RotateParticlesToFlyingDirection::spriteDirection);
}

void RotateParticlesToFlyingDirection::OnCreate() {
    Engine::ParticleSystem* system = Owner().GetComponent<Engine::ParticleSystem>();
    particleSystem_ = system;
    // A negative MaxParticles would turn into a huge size_t and make reserve throw, hence the
    // floor of 0.
    if (system) particles_.reserve(static_cast<size_t>(std::max(system->MaxParticles, 0)));
}

void RotateParticlesToFlyingDirection::OnAfterUpdate() {
    Engine::ParticleSystem* system = particleSystem_.Get();
    if (!system || system->ParticleCount() == 0) return;
    const int count = system->GetParticles(particles_);
    for (int i = 0; i < count; ++i) {
        // A reference, so the rotation lands in the buffer that SetParticles hands back. The
        // threshold below is a squared speed: 1e-12 means 1e-6 units per second.
        Engine::Particle& p = particles_[static_cast<size_t>(i)];
        // A particle at rest has no direction to face: it keeps its rotation.
        if (p.velocity.SqrMagnitude() < 1e-12f) continue;
        if (Use3dRotation)
            p.rotation3D = Engine::Quaternion::LookRotation(p.velocity).EulerAngles();
        else
            p.SetRotation(-VectorExtensions::SignedAngle(VectorExtensions::xy(p.velocity), spriteDirection));
    }
    system->SetParticles(particles_, count);
}

}  // namespace KorVane::Helpers
