#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"

namespace KorVane::Combat::Weapons {

// A row of weapon buttons slides in or out one after another.
class WeaponSelectButtonExtensions {
public:
    static constexpr float DEFAULT_DELAY_BETWEEN_BUTTONS = 0.15f;
    using Buttons = std::vector<Engine::Ref<WeaponSelectButton>>;

    // Button i starts after startDelay + i x delayBetweenButtons, from its hidden position.
    // Returns when the last one is in: animationDuration + startDelay + (n - 1) x
    // delayBetweenButtons, 0 for no buttons.
    static float ShowButtons(const Buttons& buttons, float animationDuration, float startDelay = 0,
                             float delayBetweenButtons = DEFAULT_DELAY_BETWEEN_BUTTONS);
    static float HideButtons(const Buttons& buttons, float animationDuration, float startDelay = 0,
                             float delayBetweenButtons = DEFAULT_DELAY_BETWEEN_BUTTONS);
};

}  // namespace KorVane::Combat::Weapons
