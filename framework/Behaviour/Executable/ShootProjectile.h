#pragma once
#include <cstdint>

#include "engine/core/RefCodecs.h"
#include "framework/Behaviour/Executable/PlaySound.h"

namespace KorVane::Behaviour {

// Fires the Projectile template from the pool, under the spawn parent, along the object's forward axis, spread inside
// a cone that Accuracy narrows (100: straight, 0: 45 degrees half-angle), then plays its sound.
class ShootProjectile : public PlaySound {
    BRAKMOR_REFLECTED(ShootProjectile, PlaySound)

public:
    Engine::TemplateRef Projectile;
    float Velocity = 25;
    std::int32_t Accuracy = 90;

    void Activate() override;
};

}  // namespace KorVane::Behaviour
