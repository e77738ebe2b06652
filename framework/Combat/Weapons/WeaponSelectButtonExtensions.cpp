#include "framework/Combat/Weapons/WeaponSelectButtonExtensions.h"

namespace KorVane::Combat::Weapons {

namespace {
template <class F>
float OneAfterAnother(const WeaponSelectButtonExtensions::Buttons& buttons, float animationDuration, float startDelay,
                      float delayBetweenButtons, F&& move) {
    if (buttons.empty()) return 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (WeaponSelectButton* button = buttons[i].Get())
            move(*button, startDelay + static_cast<float>(i) * delayBetweenButtons);
    return animationDuration + startDelay + static_cast<float>(buttons.size() - 1) * delayBetweenButtons;
}
}  // namespace

float WeaponSelectButtonExtensions::ShowButtons(const Buttons& buttons, float animationDuration, float startDelay,
                                                float delayBetweenButtons) {
    return OneAfterAnother(buttons, animationDuration, startDelay, delayBetweenButtons,
                           [animationDuration](WeaponSelectButton& b, float delay) { b.Show(animationDuration, delay, true); });
}

float WeaponSelectButtonExtensions::HideButtons(const Buttons& buttons, float animationDuration, float startDelay,
                                                float delayBetweenButtons) {
    return OneAfterAnother(buttons, animationDuration, startDelay, delayBetweenButtons,
                           [animationDuration](WeaponSelectButton& b, float delay) { b.Hide(animationDuration, delay); });
}

}  // namespace KorVane::Combat::Weapons
