/*
 * Puts a facing check in front of the inherited shooting, because this weapon does not turn itself
 * to the target.
 */
#include "framework/Combat/Weapons/Handgun.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(Handgun) {
    type.Field("RightHandGrip", &Handgun::RightHandGrip);
    type.Field("RightElbowHint", &Handgun::RightElbowHint);
    type.Field("LeftHandGrip", &Handgun::LeftHandGrip);
    type.Field("LeftElbowHint", &Handgun::LeftElbowHint);
}

// Facing is tested first, so a shot off target never reaches the inherited Shoot.
bool Handgun::Shoot(Engine::Vector3 target) { return IsFacingTarget(target) && Shoot(); }

bool Handgun::CanShoot(Engine::Vector3 target) { return CanShoot() && IsFacingTarget(target); }

}  // namespace KorVane::Combat::Weapons
