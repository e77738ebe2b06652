/*
 * Finds a weapon's hit mask and fragment flag in the JSON of its projectile template, without
 * spawning a projectile. It walks the component list to the first type that is a Projectile or
 * derives from it, then lays the template's values over that class's defaults.
 */
#include "game/Gameplay/NPCs/ProjectileTraits.h"

#include <nlohmann/json.hpp>

#include "engine/content/Templates.h"
#include "engine/core/Reflection.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Combat/Weapons/Weapon.h"

namespace Brakmor {

ProjectileTraits ProjectileTraits::Of(const KorVane::Combat::Weapons::Weapon& weapon) {
    ProjectileTraits traits;
    const Engine::Template* t = weapon.Projectile.target;
    // The struct's own defaults then stand, as they do when no projectile component is found.
    if (!t) return traits;
    const nlohmann::json& root = t->Root();
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return traits;
    const Engine::TypeInfo& projectile = KorVane::Combat::Projectiles::Projectile::StaticType();
    for (const nlohmann::json& c : *components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(c["type"].get<std::string>());
        // Type names the registry doesn't know are passed over like unrelated components.
        if (!info || !info->IsA(projectile)) continue;
        // The component's own defaults where the template is silent.
        const KorVane::Combat::Projectiles::Projectile defaults;
        traits.hitLayerMask = defaults.HitLayerMask;
        traits.canActivateFragments = defaults.CanActivateFragments;
        // A negative, fractional or non-numeric mask is ignored and the default stays.
        if (auto m = c.find("HitLayerMask"); m != c.end() && m->is_number_unsigned())
            traits.hitLayerMask = m->get<std::uint32_t>();
        if (auto f = c.find("CanActivateFragments"); f != c.end() && f->is_boolean())
            traits.canActivateFragments = f->get<bool>();
        break;
    }
    return traits;
}

}  // namespace Brakmor
