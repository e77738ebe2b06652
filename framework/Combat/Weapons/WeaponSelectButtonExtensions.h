#pragma once
#include <span>

#include "engine/core/Ref.h"

namespace KorVane::Combat::Weapons {

class WeaponSelectButton;

// Slides a row of weapon buttons in or out one after another.
class WeaponSelectButtonExtensions {
public:
    static constexpr float DELAY_BETWEEN_BUTTONS = 0.15f;

    // Button i starts after startDelay + i * delayBetweenButtons, from its hidden position;
    // returns when the last one ends (0 for no buttons). Empty entries keep their turn.
    static float ShowButtons(std::span<const Engine::Ref<WeaponSelectButton>> buttons, float animationDuration,
                             float startDelay = 0, float delayBetweenButtons = DELAY_BETWEEN_BUTTONS);
    static float HideButtons(std::span<const Engine::Ref<WeaponSelectButton>> buttons, float animationDuration,
                             float startDelay = 0, float delayBetweenButtons = DELAY_BETWEEN_BUTTONS);
};

}  // namespace KorVane::Combat::Weapons
