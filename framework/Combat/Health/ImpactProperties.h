#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Combat::Health {

// What an object shows and sounds like where it is hit. Its two flags tell projectiles to
// leave out their own impact sound or effect.
class ImpactProperties : public Engine::Component {
    BRAKMOR_REFLECTED(ImpactProperties, Engine::Component)

public:
    bool UseOwnSounds = false;
    std::vector<Engine::AssetRef<Engine::AudioClip>> ImpactSounds;
    bool UseOwnAnimation = false;
    Engine::TemplateRef ImpactEffect;
    bool AlignImpactEffectToRotation = true;

    virtual void HandleImpact(Engine::Vector3 hitPoint, Engine::Quaternion attackerRotation);
};

}  // namespace KorVane::Combat::Health
