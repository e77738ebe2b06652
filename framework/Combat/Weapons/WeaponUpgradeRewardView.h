#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"

namespace Engine {
class Template;
}

namespace KorVane::Combat::Weapons {

class WeaponAttributes;

// The popup of a weapon that a level reward gave an upgrade point: its icon and name, popping
// up from nothing.
class WeaponUpgradeRewardView : public Engine::Component {
    BRAKMOR_REFLECTED(WeaponUpgradeRewardView, Engine::Component)

public:
    static constexpr bool USE_UNSCALED_TIME_FOR_ANIMATIONS = true;
    static constexpr float ANIMATION_DURATION = 0.65f;
    static constexpr float START_SCALE = 0.01f;

    Engine::Ref<Engine::Image> WeaponIcon;
    Engine::Ref<Engine::TextField> WeaponName;

    virtual void Initialize(const Engine::Template& weapon, const WeaponAttributes* attributes);
};

}  // namespace KorVane::Combat::Weapons
