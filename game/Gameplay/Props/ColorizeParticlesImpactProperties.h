#pragma once
#include "engine/math/Color.h"
#include "framework/Combat/Health/ImpactProperties.h"

namespace Brakmor {

// Impact properties whose impact effect takes its own colour.
class ColorizeParticlesImpactProperties : public KorVane::Combat::Health::ImpactProperties {
    BRAKMOR_REFLECTED(ColorizeParticlesImpactProperties, KorVane::Combat::Health::ImpactProperties)

public:
    Engine::Color ImpactColor = Engine::Color::White();

    void HandleImpact(Engine::Vector3 hitPoint, Engine::Quaternion attackerRotation) override;
};

}  // namespace Brakmor
