#pragma once
#include "engine/math/Color.h"
#include "framework/Combat/Health/Health.h"

namespace Brakmor {

// A health whose kill effect takes its own colour.
class ColorizeParticlesHealth : public KorVane::Combat::Health::Health {
    BRAKMOR_REFLECTED(ColorizeParticlesHealth, KorVane::Combat::Health::Health)

public:
    Engine::Color KillAnimColor = Engine::Color::White();

    void PlayKillAnimation() override;
};

}  // namespace Brakmor
