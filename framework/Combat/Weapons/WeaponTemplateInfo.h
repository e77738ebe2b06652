#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Template;
}

namespace KorVane::Combat::Weapons {

// What a weapon template shows of itself (its Weapon's name and icon), read without building
// it: the armory buttons and the reward popups show templates, not live weapons.
class WeaponTemplateInfo {
public:
    // Empty when the template's root has no Weapon or the Weapon has no name.
    static std::string Name(const Engine::Template& weaponTemplate);
    // None when the root's Weapon sets no icon or names an unknown sprite (logged).
    static Engine::AssetRef<Engine::Sprite> Icon(const Engine::Template& weaponTemplate);
};

}  // namespace KorVane::Combat::Weapons
