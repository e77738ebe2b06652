#pragma once
#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Template;
}

namespace KorVane::Combat::Weapons {

// What a weapon template shows before it is built: the name and icon of the Weapon (or kind
// derived from it) nearest its root. The armory's buttons and the reward popups show templates.
struct WeaponTemplateInfo {
    std::string Name;
    Engine::AssetRef<Engine::Sprite> Icon;  // none when the weapon has no icon

    // None when the template holds no weapon; no icon when it names an unknown sprite.
    static std::optional<WeaponTemplateInfo> Of(const Engine::Template& weaponTemplate);
};

}  // namespace KorVane::Combat::Weapons
