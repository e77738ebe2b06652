#pragma once
#include <cstdint>

namespace KorVane::Combat::Weapons {
class Weapon;
}

namespace Brakmor {

// What a weapon's projectile template says about its hits, read once from the template.
struct ProjectileTraits {
    // Everything when the weapon has no projectile template.
    std::uint32_t hitLayerMask = 0xffffffffu;
    bool canActivateFragments = false;

    static ProjectileTraits Of(const KorVane::Combat::Weapons::Weapon& weapon);
};

}  // namespace Brakmor
