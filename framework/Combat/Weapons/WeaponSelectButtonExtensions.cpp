/*
 * Runs the show or hide animation of a row of buttons as a wave and tells the caller how long the
 * whole wave lasts. Both public methods pass Stagger a lambda with the one call that differs,
 * while Stagger alone works out the delays and the total.
 */
#include "framework/Combat/Weapons/WeaponSelectButtonExtensions.h"

#include "framework/Combat/Weapons/WeaponSelectButton.h"

namespace KorVane::Combat::Weapons {

namespace {
template <class Slide>
float Stagger(std::span<const Engine::Ref<WeaponSelectButton>> buttons, float animationDuration, float startDelay,
              float delayBetweenButtons, Slide slide) {
    // Has to come before the sum below: size() is unsigned, so size() - 1 would wrap to a huge
    // number for an empty row.
    if (buttons.empty()) return 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (WeaponSelectButton* button = buttons[i].Get())
            slide(*button, startDelay + static_cast<float>(i) * delayBetweenButtons);
    // Three buttons with a duration of 0.5, no start delay and 0.15 between them give 0.5 + 0 + 2
    // * 0.15 = 0.8.
    return animationDuration + startDelay + static_cast<float>(buttons.size() - 1) * delayBetweenButtons;
}
}  // namespace

float WeaponSelectButtonExtensions::ShowButtons(std::span<const Engine::Ref<WeaponSelectButton>> buttons,
                                                float animationDuration, float startDelay, float delayBetweenButtons) {
    return Stagger(buttons, animationDuration, startDelay, delayBetweenButtons,
                   [animationDuration](WeaponSelectButton& button, float delay) {
                       button.Show(animationDuration, delay, true);
                   });
}

float WeaponSelectButtonExtensions::HideButtons(std::span<const Engine::Ref<WeaponSelectButton>> buttons,
                                                float animationDuration, float startDelay, float delayBetweenButtons) {
    return Stagger(buttons, animationDuration, startDelay, delayBetweenButtons,
                   [animationDuration](WeaponSelectButton& button, float delay) {
                       button.Hide(animationDuration, delay);
                   });
}

}  // namespace KorVane::Combat::Weapons
